#include "map/TTrefferBild.h"

#include <algorithm>
#include <cstddef>

TTrefferBild::TTrefferBild(int breite, int hoehe)
    : b(std::max(breite, 0))
    , h(std::max(hoehe, 0))
    , werte(size_t(b) * size_t(h), 0)
{ }

int64_t TTrefferBild::wert(int x, int y) const
{
    if (x < 0 || y < 0 || x >= b || y >= h)
        return -1;
    return werte[size_t(y) * size_t(b) + size_t(x)];
}

void TTrefferBild::leere()
{
    std::fill(werte.begin(), werte.end(), 0);
}

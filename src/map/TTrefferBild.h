// Hidden hit-test picture: one 32-bit value per pixel of the map image, 0 where nothing lies.
// The values are 1-based positions in a side list kept by whoever fills it, so any reference
// the list holds (also those of 2^24 and above) can be told apart, and no colour value is
// mistaken for one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TTrefferBild
{
public:
    TTrefferBild() = default;
    TTrefferBild(int breite, int hoehe);

    int breite() const { return b; }
    int hoehe() const { return h; }
    // The value at a pixel; -1 outside the picture.
    int64_t wert(int x, int y) const;
    // Every pixel back to 0.
    void leere();
    // Row y (0 <= y < hoehe()) for writers that have clipped already.
    int32_t* zeile(int y) { return werte.data() + size_t(y) * size_t(b); }

private:
    int b = 0, h = 0;
    std::vector<int32_t> werte;
};

#include "radio/TLocatorTafel.h"

#include "radio/ToLocator.h"

namespace {

// Field letter (A..R), square digit, sub-square letter (A..X) to a table index; -1 when one is
// out of range. Lower case letters count as upper case.
int index(char16_t feld, char16_t ziffer, char16_t teil)
{
    if (feld >= u'a' && feld <= u'z')
        feld = char16_t(feld - 32);
    if (teil >= u'a' && teil <= u'z')
        teil = char16_t(teil - 32);
    if (feld < u'A' || feld > u'R' || ziffer < u'0' || ziffer > u'9' || teil < u'A' || teil > u'X')
        return -1;
    return (feld - u'A') * 240 + (ziffer - u'0') * 24 + (teil - u'A');
}

} // namespace

const TLocatorTafel& TLocatorTafel::instanz()
{
    static const TLocatorTafel t;
    return t;
}

TLocatorTafel::TLocatorTafel()
{
    for (int f = 0; f < 18; ++f)
        for (int z = 0; z < 10; ++z)
            for (int t = 0; t < 24; ++t) {
                const QChar F(u'A' + f), Z(u'0' + z), T(u'A' + t), A(u'A'), N(u'0');
                const int i = f * 240 + z * 24 + t;
                double lon = 0, lat = 0;
                const QChar fuerLaenge[] { F, A, Z, N, T, A }, fuerBreite[] { A, F, N, Z, A, T };
                ToLocator.Loc2Grad(QString(fuerLaenge, 6), lon, lat);
                laenge[size_t(i)] = lon;
                ToLocator.Loc2Grad(QString(fuerBreite, 6), lon, lat);
                breite[size_t(i)] = lat;
            }
}

bool TLocatorTafel::grad(const QString& loc, double& lon, double& lat) const
{
    const qsizetype n = loc.size();
    if (n != 4 && n != 6)
        return false;
    const char16_t* s = reinterpret_cast<const char16_t*>(loc.constData());
    // A four-character locator stands for the middle of its square, as the service completes it.
    const char16_t t5 = n == 6 ? s[4] : u'M', t6 = n == 6 ? s[5] : u'M';
    const int il = index(s[0], s[2], t5), ib = index(s[1], s[3], t6);
    if (il < 0 || ib < 0)
        return false;
    lon = laenge[size_t(il)];
    lat = breite[size_t(ib)];
    return true;
}

#include "map/TKarteRegion.h"

#include <cmath>

TKarteRegion TKarteRegion::fuer(enumKarteLandabgrenzung e)
{
    using L = enumKarteRegionLocModus;
    auto radius = [](float km, float h, L m) {
        TKarteRegion r;
        r.vorhanden = r.umStandort = r.maximum = true;
        r.radiusKm = km;
        r.h = h;
        r.locModus = m;
        return r;
    };
    auto box = [](float x, float y, float w, float h, bool maximum = false, L m = L::Keiner) {
        TKarteRegion r;
        r.vorhanden = true;
        r.x = x;
        r.y = y;
        r.w = w;
        r.h = h;
        r.maximum = maximum;
        r.locModus = m;
        return r;
    };
    switch (e) {
    case eKarteLandabgrenzung500:
        return radius(500, 0.024953077f, L::NurGrossFelderDuenn);
    case eKarteLandabgrenzung1000:
        return radius(1000, 0.049906153f, L::NurGrossFelderDuenn);
    case eKarteLandabgrenzung3000:
        return radius(3000, 0.14971846f, L::GroesstFelderMitGrossfeldGitter);
    case eKarteLandabgrenzung3500:
        return radius(3500, 0.17467155f, L::GroesstFelderMitGrossfeldGitter);
    case eKarteLandabgrenzung6000:
        return radius(6000, 0.29943693f, L::GroesstFelderMitGrossfeldGitter);
    case eKarteLandabgrenzung10000:
        return radius(10000, 0.49906155f, L::GroesstFelderMitGrossfeldGitter);
    case eKarteLandabgrenzungwelt:
        return box(0, 0, 1, 1, true, L::NurGroesstFelder);
    case eKarteLandabgrenzungEU:
        return box(0.4125f, 0.0555f, 0.207f, 0.2778f);
    case eKarteLandabgrenzungNA:
        return box(0, 0, 0.343f, 0.479f);
    case eKarteLandabgrenzungSA:
        return box(0.1975f, 0.3849f, 0.218f, 0.496f);
    case eKarteLandabgrenzungAF:
        return box(0.3969f, 0.2584f, 0.2514f, 0.533f);
    case eKarteLandabgrenzungAS:
        return box(0.4319f, 0, 0.571f, 0.49f);
    case eKarteLandabgrenzungOC:
        return box(0.7372f, 0.254f, 0.3015f, 0.62f);
    case eKarteLandabgrenzungAN:
        return box(0, 0.792f, 1, 0.239f);
    case eKarteLandabgrenzungDLaufWelt:
        return box(0.475f, 0.19f, 0.034f, 0.064f);
    default:
        return {};
    }
}

float TKarteRegion::Breitenkreis(double eigBreite)
{
    return float(std::fabs(std::cos(eigBreite * 2 * M_PI / 360) * 40075.217747508315));
}

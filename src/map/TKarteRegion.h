// The fixed display regions: for each one the box in map fractions (or, for the radius regions,
// its size around the own station), whether it zooms to the maximum, and the simplified locator
// view it brings along.
#pragma once

#include "map/enumKarteLandabgrenzung.h"

enum class enumKarteRegionLocModus : uint8_t {
    Keiner,
    NurGrossFelderDuenn,
    GroesstFelderMitGrossfeldGitter,
    NurGroesstFelder
};

struct TKarteRegion
{
    bool vorhanden = false; // false: the choice changes nothing beyond the own station
    bool umStandort = false; // a radius region around the own station
    float x = 0, y = 0, w = 0, h = 0; // fixed box; radius regions: only h, w comes from b
    float radiusKm = 0;
    bool maximum = false;
    enumKarteRegionLocModus locModus = enumKarteRegionLocModus::Keiner;

    static TKarteRegion fuer(enumKarteLandabgrenzung e);
    // Length of the latitude circle at the own latitude in km, as single.
    static float Breitenkreis(double eigBreite);
};

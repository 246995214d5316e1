// How the world map is projected: the map engine keeps it in its view, and the map data hands out
// the lists each kind can show. The numbers are the ones the settings and the projection box
// store, so they never change.
#pragma once

#include <cstdint>

enum class enumProjektionsArt : uint8_t {
    Rechteck = 0,
    Globus = 1,
    Azimutal = 2,
};

// The kind for a stored number; anything outside the three is the rectangular map.
constexpr enumProjektionsArt ProjektionsArtAus(int zahl)
{
    return zahl >= 0 && zahl <= 2 ? enumProjektionsArt(zahl) : enumProjektionsArt::Rechteck;
}

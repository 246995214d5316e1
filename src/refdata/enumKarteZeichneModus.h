// How the map engine draws the world political map; the world iterator selects lists by it.
#pragma once

#include <cstdint>

enum enumKarteZeichneModus : uint8_t {
    eKarteZeichneModusNormal,
    eKarteZeichneModusMitDXCCGrenze,
    eKarteZeichneModusPolitischAktADIF,
    eKarteZeichneModusPhysischAktADIF,
    eKarteZeichneModusIOTARechteck
};

// What a QSO list shows: the plain logbook, or the log-check view with its own column and keys.
#pragma once

#include <cstdint>

enum enumShowLogWas : uint8_t { eShowLogbuch, eShowLogCheck };

// The operators of a QSO filter condition. The numbers are stored in filter definitions, so the
// order is fixed.
#pragma once

#include <cstdint>

enum enumMatchOperator : uint8_t {
    eMatchGleich = 0,
    eMatchUngleich = 1,
    eMatchGroesserAls = 2,
    eMatchKleinerAls = 3,
    eMatchGroesserGleich = 4,
    eMatchKleinerGleich = 5,
    eMatchLeer = 6, // the value list is not needed
    eMatchNichtLeer = 7,
    eMatchBeginntMit = 8,
    eMatchEndetMit = 9,
    eMatchBeginntNichtMit = 10,
    eMatchEndetNichtMit = 11,
    eMatchEnthaelt = 12,
    eMatchEnthaeltNicht = 13,
    eMatchAehnlich = 14, // fuzzy text match; has no SQL form
    eMatchInDatei = 15, // compared like eMatchGleich
    eMatchNichtInDatei = 16, // compared like eMatchUngleich
};

inline constexpr int MatchOperatorAnzahl = 17;

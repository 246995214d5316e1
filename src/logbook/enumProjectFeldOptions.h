// Options of the field-name operations of a project: how a QSO field's name is spelt (list
// caption, ADIF name, SQLite column) and how sort lists show it. A set holds bit n for value n.
#pragma once

#include "base/TEnumSet.h"

#include <cstdint>

enum enumProjectFeldOptions : uint8_t {
    eProjectFeldKlein = 0, // title case
    eProjectFeldADIF = 1, // names of the ADIF table
    eProjectFeldSpalten = 2, // "CN" and "LN" instead of no name
    eProjectFeldMitPunkt = 3, // padded with "." to the display width
    eProjectFeldMitGruppen = 4,
    eProjectFeldMitNr = 5, // sort lists: "(nn)  " in front
    eProjectFeldAuchUnsichtbare = 6,
    eProjectFeldSQL = 7 // the column names of the SQLite QSO table
};

using enumsetProjectFeldOptions = TEnumSet<enumProjectFeldOptions, uint8_t>;

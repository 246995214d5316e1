// Reader of the user place files ("DLORTE.TXT", "ORTE.TXT"): one place per line, fields
// closed by ";" (name; longitude; latitude; size; label offset x; label offset y;). Lines
// starting with "#" are comments; reading stops at the first empty line.
#pragma once

#include "refdata/TOrtRec.h"

class TErsetztBericht;

#include <QString>
#include <cstdint>

class TOrteTextDatei
{
public:
    // Appends the places of the file to array[laufindex + 1 ...], never beyond array[limit];
    // laufindex ends on the last entry filled. A line whose offsets are no integers is skipped
    // (traced) and uses no entry. A place whose line holds characters the name cannot store goes
    // into bericht (by its line number) when one is given. False when the file cannot be opened.
    static bool Lese(const QString& datei, TOrtRec* array, int32_t limit, int32_t& laufindex, int32_t zoom,
        TErsetztBericht* bericht = nullptr);
    // One line as a place; false for a line that is no place.
    static bool LeseZeile(const QByteArray& zeile, TOrtRec& ort);
};

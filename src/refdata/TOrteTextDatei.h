// Reader of the user place files ("DLORTE.TXT", "ORTE.TXT"): one place per line, fields
// closed by ";" (name; longitude; latitude; size; label offset x; label offset y;). Lines
// starting with "#" are comments; reading stops at the first empty line.
#pragma once

#include "refdata/TOrtRec.h"

#include <QString>
#include <cstdint>

class TOrteTextDatei
{
public:
    // Appends the places of the file to array[laufindex + 1 ...], never beyond array[limit];
    // laufindex ends on the last entry filled. A line whose offsets are no integers is skipped
    // (traced) and uses no entry. False when the file cannot be opened.
    static bool Lese(const QString& datei, TOrtRec* array, int32_t limit, int32_t& laufindex, int32_t zoom);
    // One line as a place; false for a line that is no place.
    static bool LeseZeile(const QByteArray& zeile, TOrtRec& ort);
};

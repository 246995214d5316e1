// A record of the call directory's tagged tables, the layout that callbook records (TCallbuch)
// and call-data records (CallDat) share: the call sign and one packed area of 2000 bytes that
// holds only the text fields present, each as an entry with its field number (tag).
//
//   offset  size  field    meaning
//   0       4     Dele     int32, 0 in every record written here; not interpreted
//   4       15    Call     call sign (short string 14)
//   19      4     Laenge   used length of the area in bytes (int32), 0..2000
//   23      2000  Daten    the tagged area; its bytes are positions 1..2000 below
//
// Entry in the area (the first at position 1, each next one directly behind the last):
//
//   byte    meaning
//   1       L, the entry's length including these two bytes (2..255)
//   2       T, the tag
//   3..L    L - 2 bytes of text (Windows-1252, trimmed, no ";")
//
// Every byte behind the used length is 0, so a zero length byte ends the entries. Only the
// used length plus 23 bytes are stored.
#pragma once

#include "base/TByteSatz.h"

class TCallDatenRec : public TByteSatz<2023>
{
public:
    static constexpr int FixTeil = 23;
    static constexpr int BereichGroesse = 2000;
    static constexpr int MaxText = 253;

    int32_t Dele() const { return i32<0>(); }
    QString Call() const { return str<4, 14>(); }
    void setCall(const QString& s) { setStr<4, 14>(s); }
    int32_t Laenge() const { return i32<19>(); }
    void setLaenge(int32_t n) { setI32<19>(n); }
    // The area; index 0 is position 1.
    uint8_t* Bereich() { return data() + FixTeil; }
    const uint8_t* Bereich() const { return data() + FixTeil; }
    // The bytes the table keeps: the fixed part and the used area (a damaged length is bounded).
    int gespeicherteGroesse() const { return FixTeil + std::clamp<int32_t>(Laenge(), 0, BereichGroesse); }
};

static_assert(sizeof(TCallDatenRec) == 2023);

using CallDat = TCallDatenRec;
using TCallbuch = TCallDatenRec;

// The text of the first entry with the tag; empty when the record has none. Entries that do not
// lie wholly inside the used length and the area end the search, so stored bytes that say
// otherwise are never read past.
QString LeseCallFeld(uint8_t tag, const TCallDatenRec& rec);
// Stores the text under the tag: replaces the entry (keeping its place), appends a new one, or
// removes it when the text is empty. The text is trimmed, ";" becomes "," and it is cut to 253
// characters. A value that does not fit leaves the record as it was.
void SchreibeCallFeld(uint8_t tag, const QString& text, TCallDatenRec& rec);

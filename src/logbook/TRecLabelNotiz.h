// A note of an evaluation, label or template, 61016 bytes, stored as its fixed part (1016
// bytes) followed by the first Laenge bytes of its text block.
//
// | offset | size  | field    | meaning                               |
// |--------|-------|----------|---------------------------------------|
// | 0      | 4     | dele     | deletion word, 0 in a live record     |
// | 4      | 4     | autore   | note number (automatic key)           |
// | 8      | 4     | LabelRef | carried unchanged                     |
// | 12     | 4     | Laenge   | used length of LBB, 0 to 60000        |
// | 16     | 1000  | reserved | carried unchanged                     |
// | 1016   | 60000 | LBB      | note text, one byte per character     |
#pragma once

#include "logbook/TByteRecord.h"

#include <cstddef>

inline constexpr RecFeld TRecLabelNotizFelder[] = {
    { "dele", 0, eRfInt32, 4, 1 },
    { "autore", 4, eRfInt32, 4, 1 },
    { "LabelRef", 8, eRfInt32, 4, 1 },
    { "Laenge", 12, eRfInt32, 4, 1 },
    { "reserviert16", 16, eRfBytes, 1000, 1 },
    { "LBB", 1016, eRfBytes, 60000, 1 },
};

class TRecLabelNotiz : public TByteRecord<TRecLabelNotiz, 61016>
{
public:
    static constexpr std::span<const RecFeld> Layout { TRecLabelNotizFelder };
    static consteval RecFeld F(std::string_view name) { return RecLayout::feld(Layout, name); }
    static constexpr int FesterTeil = 1016;
    static constexpr int MaxLBlock = 60000;

    int32_t autore() const { return zahl(F("autore")); }
    void setautore(int32_t v) { setZahl(F("autore"), v); }
    int32_t LaengeRoh() const { return zahl(F("Laenge")); }
    void setLaengeRoh(int32_t v) { setZahl(F("Laenge"), v); }
    int32_t Laenge() const { return std::clamp(LaengeRoh(), 0, MaxLBlock); }
    int GespeicherteLaenge() const { return FesterTeil + Laenge(); }

    // The stored order; the filler holds the fields that the layout table names.
    uint8_t t0[FesterTeil] = {};
    uint8_t LBB[MaxLBlock] = {};
};
MORVATH_BYTE_RECORD(TRecLabelNotiz, TRecLabelNotizFelder);
static_assert(offsetof(TRecLabelNotiz, LBB) == TRecLabelNotiz::F("LBB").offset);

// The stored QSO record, 8023 bytes: a fixed head and a field area whose layout depends on the
// logbook's file kind. Also the row image in the "Rec" column of the SQLite QSO tables, where
// only the head and the used part of the area (23 + LBLaenge bytes) are stored.
//
// | offset | size | field    | meaning                                                     |
// |--------|------|----------|-------------------------------------------------------------|
// | 0      | 4    | dele     | Int32, carried unchanged                                    |
// | 4      | 4    | autore   | Int32 record number (a list keeps the log's number)         |
// | 8      | 4    | LBLaenge | Int32 bytes of LB in use                                    |
// | 12     | 1    | ncrack   | carried unchanged                                           |
// | 13     | 1    | ccrack   | carried unchanged                                           |
// | 14     | 1    | abgleich | reconciliation mark                                         |
// | 15     | 8    | dummy    | reserved                                                    |
// | 23     | 8000 | LB       | field area; positions in it are 1-based                     |
//
// Field area of file kind 9 (see TLbFeldKette): items [L][code][L - 2 text bytes], L counting
// its two header bytes, one after the other; the chain ends at a 0 length byte, at LBLaenge or
// at position 8000.
#pragma once

#include "logbook/TByteRecord.h"

inline constexpr RecFeld TLogbuchQnFelder[] = {
    { "dele", 0, eRfInt32, 4, 1 },
    { "autore", 4, eRfInt32, 4, 1 },
    { "LBLaenge", 8, eRfInt32, 4, 1 },
    { "ncrack", 12, eRfUInt8, 1, 1 },
    { "ccrack", 13, eRfAnsiChar, 1, 1 },
    { "abgleich", 14, eRfAnsiChar, 1, 1 },
    { "dummy", 15, eRfBytes, 8, 1 },
    { "LB", 23, eRfBytes, 8000, 1 },
};

class TLogbuchQn : public TByteRecord<TLogbuchQn, 8023>
{
public:
    static constexpr std::span<const RecFeld> Layout { TLogbuchQnFelder };
    static consteval RecFeld F(std::string_view name) { return RecLayout::feld(Layout, name); }
    static constexpr int Kopf = 23;
    static constexpr int MaxLB = 8000;

    int32_t dele() const { return zahl(F("dele")); }
    void setdele(int32_t v) { setZahl(F("dele"), v); }
    int32_t autore() const { return zahl(F("autore")); }
    void setautore(int32_t v) { setZahl(F("autore"), v); }
    int32_t LBLaenge() const { return zahl(F("LBLaenge")); }
    void setLBLaenge(int32_t v) { setZahl(F("LBLaenge"), v); }
    uint8_t abgleich() const { return b[14]; }
    void setabgleich(uint8_t c) { b[14] = c; }
    // The used length held inside the area: a damaged LBLaenge never reaches past the record.
    int LBLaengeSicher() const { return std::clamp<int32_t>(LBLaenge(), 0, MaxLB); }
    // The bytes stored for the record: the head and the used part of the area.
    int GespeicherteLaenge() const { return Kopf + LBLaengeSicher(); }

    // Byte at 1-based position p of the area; p must lie in 1..8000.
    uint8_t lb(int p) const { return b[Kopf + p - 1]; }
    uint8_t* lbDaten() { return b + Kopf; }
    const uint8_t* lbDaten() const { return b + Kopf; }

private:
    uint8_t b[8023] = {};
};
MORVATH_BYTE_RECORD(TLogbuchQn, TLogbuchQnFelder);
using PLogbuchQn = TLogbuchQn*;

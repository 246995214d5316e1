// One field definition of a logbook, 120 bytes, stored inside project, evaluation and label
// records. Wert carries the field's global column number (0: empty slot).
//
// | offset | size | field           | meaning                                   |
// |--------|------|-----------------|-------------------------------------------|
// | 0      | 1    | benutzt         | 1 when the field is in use                |
// | 1      | 1    | keylen          | key length in the QSO table; 0 not keyed  |
// | 2      | 1    | keylenempfohlen | recommended key length                    |
// | 3      | 16   | FeldName        | short string of 15, the name shown        |
// | 19     | 26   | Bemerkung       | short string of 25, description           |
// | 45     | 4    | Optionen        | option bits, carried                      |
// | 49     | 13   | Datei           | short string of 12, carried               |
// | 62     | 1    | Wert            | global column number                      |
// | 63     | 1    | Fest            | 1 for a fixed field                       |
// | 64     | 1    | FeldLaenge      | length in characters; 255 free text       |
// | 65     | 1    | stat            | statistics flag                           |
// | 66     | 1    | intern          | 1 for an internal field                   |
// | 67     | 53   | reserved        | carried unchanged                         |
#pragma once

#include "logbook/TByteRecord.h"

inline constexpr RecFeld TLBFeldFelder[] = {
    { "benutzt", 0, eRfUInt8, 1, 1 },
    { "keylen", 1, eRfUInt8, 1, 1 },
    { "keylenempfohlen", 2, eRfUInt8, 1, 1 },
    { "FeldName", 3, eRfPzString, 16, 1 },
    { "Bemerkung", 19, eRfPzString, 26, 1 },
    { "Optionen", 45, eRfInt32, 4, 1 },
    { "Datei", 49, eRfPzString, 13, 1 },
    { "Wert", 62, eRfUInt8, 1, 1 },
    { "Fest", 63, eRfUInt8, 1, 1 },
    { "FeldLaenge", 64, eRfUInt8, 1, 1 },
    { "stat", 65, eRfUInt8, 1, 1 },
    { "intern", 66, eRfUInt8, 1, 1 },
    { "reserviert67", 67, eRfBytes, 53, 1 },
};

class TLBFeld : public TByteRecord<TLBFeld, 120>
{
public:
    static constexpr std::span<const RecFeld> Layout { TLBFeldFelder };
    static consteval RecFeld F(std::string_view name) { return RecLayout::feld(Layout, name); }

    uint8_t benutzt() const { return b[0]; }
    void setbenutzt(uint8_t v) { b[0] = v; }
    uint8_t keylen() const { return b[1]; }
    void setkeylen(uint8_t v) { b[1] = v; }
    uint8_t keylenempfohlen() const { return b[2]; }
    void setkeylenempfohlen(uint8_t v) { b[2] = v; }
    QString FeldName() const { return text(F("FeldName")); }
    void setFeldName(const QString& s) { setText(F("FeldName"), s); }
    QString Bemerkung() const { return text(F("Bemerkung")); }
    void setBemerkung(const QString& s) { setText(F("Bemerkung"), s); }
    int32_t Optionen() const { return zahl(F("Optionen")); }
    void setOptionen(int32_t v) { setZahl(F("Optionen"), v); }
    QString Datei() const { return text(F("Datei")); }
    void setDatei(const QString& s) { setText(F("Datei"), s); }
    uint8_t Wert() const { return b[62]; }
    void setWert(uint8_t v) { b[62] = v; }
    uint8_t Fest() const { return b[63]; }
    void setFest(uint8_t v) { b[63] = v; }
    uint8_t FeldLaenge() const { return b[64]; }
    void setFeldLaenge(uint8_t v) { b[64] = v; }
    uint8_t stat() const { return b[65]; }
    void setstat(uint8_t v) { b[65] = v; }
    uint8_t intern() const { return b[66]; }
    void setintern(uint8_t v) { b[66] = v; }

private:
    uint8_t b[120] = {};
};
MORVATH_BYTE_RECORD(TLBFeld, TLBFeldFelder);

// Field tables of N definitions; entry n (1-based) is field n.
template <int N> struct TLBFelderDK3
{
    static constexpr int Anzahl = N;
    TLBFeld e[N];

    // Entry n, 1 to N; out of range is a caller's error, caught in debug builds.
    TLBFeld& feld(int n)
    {
        Q_ASSERT(n >= 1 && n <= N);
        return e[std::clamp(n, 1, N) - 1];
    }
    const TLBFeld& feld(int n) const
    {
        Q_ASSERT(n >= 1 && n <= N);
        return e[std::clamp(n, 1, N) - 1];
    }
};
using TLBFelderDK3_10 = TLBFelderDK3<10>;
using TLBFelderDK3_50 = TLBFelderDK3<50>;
using TLBFelderDK3_100 = TLBFelderDK3<100>;
static_assert(
    sizeof(TLBFelderDK3_10) == 1200 && sizeof(TLBFelderDK3_50) == 6000 && sizeof(TLBFelderDK3_100) == 12000);

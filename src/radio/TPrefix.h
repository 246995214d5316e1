// The stored prefix record of the table "WJPREFIX": one prefix of a DXCC entity with zones,
// continent, country, validity dates, earlier entities and a redirection. 181 bytes, kept as
// written (the table holds them as the BLOB "Rec"); fields without meaning here travel along.
//
//   offset size  field      meaning
//   0      4     Dele       deletion mark of the legacy file, not interpreted
//   4      7     Prefix     pzstring6: prefix text (wildcards "?", "#", "~", trailing "-", ranges)
//   11     7     DXCC       pzstring6: DXCC entity key
//   18     4     Menue      pzstring3: menu key among the entities sharing one prefix
//   22     3     WAZ        pzstring2: CQ zone
//   25     3     ITU        pzstring2: ITU zone
//   28     3     Continent  pzstring2
//   31     31    Country    pzstring30: entity name
//   62     9     QSLBureau  pzstring8
//   71     7     LOC        pzstring6: locator of the entity
//   78     1     globusx    globe position x
//   79     1     globusy    globe position y
//   80     4     seit       valid from (day number, 0 = no start)
//   84     4     bis        valid until (0 or less = open)
//   88     4     DXCC2bis   last day of the second (earlier) DXCC assignment
//   92     4     gLaenge    Single: longitude
//   96     7     DXCC2      pzstring6: second (earlier) DXCC key
//   103    4     Breite     Single: latitude
//   107    1     VonChar    lower bound of the last character of a range record
//   108    2     ADIFNr     Int16: ADIF DXCC number
//   110    7     wiePref    pzstring6: redirection to another prefix
//   117    1     inoff      Boolean, written 255 for true, true when not 0
//   118    2     ZeitZ      Int16: time zone
//   120    25    Bemerk     pzstring24: remark
//   145    12    TKBemerk   pzstring11: second remark
//   157    4     autore     automatic record number
//   161    4     DXCC3bis   last day of the third (earlier) DXCC assignment
//   165    7     DXCC3      pzstring6: third (earlier) DXCC key
//   172    7     WAE        pzstring6: WAE entity
//   179    1     sel        mark; "H" the main record of an entity, "*", "J", "D"
//   180    1     istPref    "J" = is a prefix, "N" = a whole call: it answers that call only
#pragma once

#include "base/TByteSatz.h"

#include <algorithm>
#include <cstring>

struct TPrefix : TByteSatz<181>
{
    int32_t Dele() const { return i32<0>(); }
    QString Prefix() const { return str<4, 6>(); }
    void setPrefix(const QString& s) { setStr<4, 6>(s); }
    QString DXCC() const { return str<11, 6>(); }
    void setDXCC(const QString& s) { setStr<11, 6>(s); }
    QString Menue() const { return str<18, 3>(); }
    void setMenue(const QString& s) { setStr<18, 3>(s); }
    QString WAZ() const { return str<22, 2>(); }
    void setWAZ(const QString& s) { setStr<22, 2>(s); }
    QString ITU() const { return str<25, 2>(); }
    void setITU(const QString& s) { setStr<25, 2>(s); }
    QString Continent() const { return str<28, 2>(); }
    void setContinent(const QString& s) { setStr<28, 2>(s); }
    QString Country() const { return str<31, 30>(); }
    void setCountry(const QString& s) { setStr<31, 30>(s); }
    QString QSLBureau() const { return str<62, 8>(); }
    void setQSLBureau(const QString& s) { setStr<62, 8>(s); }
    QString LOC() const { return str<71, 6>(); }
    void setLOC(const QString& s) { setStr<71, 6>(s); }
    uint8_t globusx() const { return u8<78>(); }
    uint8_t globusy() const { return u8<79>(); }
    int32_t seit() const { return i32<80>(); }
    void setSeit(int32_t v) { setI32<80>(v); }
    int32_t bis() const { return i32<84>(); }
    void setBis(int32_t v) { setI32<84>(v); }
    int32_t DXCC2bis() const { return i32<88>(); }
    void setDXCC2bis(int32_t v) { setI32<88>(v); }
    float gLaenge() const { return f32<92>(); }
    void setgLaenge(float v) { setF32<92>(v); }
    QString DXCC2() const { return str<96, 6>(); }
    void setDXCC2(const QString& s) { setStr<96, 6>(s); }
    float Breite() const { return f32<103>(); }
    void setBreite(float v) { setF32<103>(v); }
    uint8_t VonChar() const { return u8<107>(); }
    void setVonChar(uint8_t c) { setU8<107>(c); }
    int16_t ADIFNr() const { return i16<108>(); }
    void setADIFNr(int16_t v) { setI16<108>(v); }
    QString wiePref() const { return str<110, 6>(); }
    void setwiePref(const QString& s) { setStr<110, 6>(s); }
    bool inoff() const { return u8<117>() != 0; }
    void setInoff(bool v) { setU8<117>(v ? 255 : 0); }
    int16_t ZeitZ() const { return i16<118>(); }
    QString Bemerk() const { return str<120, 24>(); }
    void setBemerk(const QString& s) { setStr<120, 24>(s); }
    QString TKBemerk() const { return str<145, 11>(); }
    int32_t autore() const { return i32<157>(); }
    void setAutore(int32_t v) { setI32<157>(v); }
    int32_t DXCC3bis() const { return i32<161>(); }
    void setDXCC3bis(int32_t v) { setI32<161>(v); }
    QString DXCC3() const { return str<165, 6>(); }
    void setDXCC3(const QString& s) { setStr<165, 6>(s); }
    QString WAE() const { return str<172, 6>(); }
    void setWAE(const QString& s) { setStr<172, 6>(s); }
    uint8_t sel() const { return u8<179>(); }
    void setSel(uint8_t c) { setU8<179>(c); }
    uint8_t istPref() const { return u8<180>(); }
    void setIstPref(uint8_t c) { setU8<180>(c); }

    // Whether a text field holds anything, read from its length byte without making the text.
    bool hatMenue() const { return u8<18>() != 0; }
    bool hatDXCC2() const { return u8<96>() != 0; }
    bool hatwiePref() const { return u8<110>() != 0; }
    bool hatDXCC3() const { return u8<165>() != 0; }
    // The prefix as its code-page bytes (at most six), read and written without a text: the
    // resolution builds the prefix it shows this way for every call.
    int prefixBytes(const uint8_t*& p) const
    {
        p = data() + 5;
        return std::min<int>(u8<4>(), 6);
    }
    void setPrefixBytes(const uint8_t* p, int n)
    {
        n = std::clamp(n, 0, 6);
        setU8<4>(uint8_t(n));
        std::memcpy(data() + 5, p, size_t(n));
    }

    // A record of one whole call (istPref "N"), not of a prefix.
    static constexpr uint8_t GanzerCall = 'N';
    bool istGanzerCall() const { return istPref() == GanzerCall; }

    // The derived column "u": '2' for sel "*", '1' for "J" and every higher code, else '0'.
    char u() const { return sel() == '*' ? '2' : sel() >= 'J' ? '1' : '0'; }
};
static_assert(sizeof(TPrefix) == 181);

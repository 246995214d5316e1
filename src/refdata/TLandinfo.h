// The country information of one DXCC entity, table "WJLI", keyed by the ADIF entity number.
//
//   offset  size  field             meaning
//   0       4     dele              int32, 0 in records written here; not interpreted
//   4       4     autore            automatic record number (int32); not interpreted
//   8       4     ADIF              ADIF DXCC entity number (int32), the key
//   12      51    Hauptstadt        capital (short string 50)
//   63      11    Prefix            prefix (short string 10)
//   74      1     CIAmap            country-map flag (byte)
//   75      4     UTC               time offset from UTC in hours (int32)
//   79      13    Einwohner         population (short string 12)
//   92      51    Sprache           language (short string 50)
//   143     11    Nationalfeiertag  national holiday (short string 10)
//   154     256   AFUinfos          notes for radio amateurs (short string 255)
//   410     151   web               web address (short string 150)
//   561     11    klubstn           number of club stations (short string 10)
//   572     11    Einzelstn         number of individual stations (short string 10)
//   583     11    OPs               number of operators (short string 10)
//   594     11    OPsJahr           year of that count (short string 10)
//   605     151   Klubadressen      club addresses (short string 150)
//   756     151   wwwklub           club web address (short string 150)
//   907     31    verwaltet         administered by (short string 30)
//   938     51    Name_deutsch      German name of the entity (short string 50)
//   989     11    UTCs              time offset as text (short string 10)
//   1000    7     dummy             reserved, 0
#pragma once

#include "refdata/TAdifSatz.h"

// dele, autore and ADIF come with the head (TAdifSatz).
class TLandinfo : public TAdifSatz<1007>
{
public:
    QString Hauptstadt() const { return str<12, 50>(); }
    void setHauptstadt(const QString& s) { setStr<12, 50>(s); }
    QString Prefix() const { return str<63, 10>(); }
    void setPrefix(const QString& s) { setStr<63, 10>(s); }
    bool CIAmap() const { return u8<74>() != 0; }
    void setCIAmap(bool b) { setU8<74>(b ? 1 : 0); }
    int32_t UTC() const { return i32<75>(); }
    void setUTC(int32_t v) { setI32<75>(v); }
    QString Einwohner() const { return str<79, 12>(); }
    void setEinwohner(const QString& s) { setStr<79, 12>(s); }
    QString Sprache() const { return str<92, 50>(); }
    void setSprache(const QString& s) { setStr<92, 50>(s); }
    QString Nationalfeiertag() const { return str<143, 10>(); }
    void setNationalfeiertag(const QString& s) { setStr<143, 10>(s); }
    QString AFUinfos() const { return str<154, 255>(); }
    void setAFUinfos(const QString& s) { setStr<154, 255>(s); }
    QString web() const { return str<410, 150>(); }
    void setWeb(const QString& s) { setStr<410, 150>(s); }
    QString klubstn() const { return str<561, 10>(); }
    void setKlubstn(const QString& s) { setStr<561, 10>(s); }
    QString Einzelstn() const { return str<572, 10>(); }
    void setEinzelstn(const QString& s) { setStr<572, 10>(s); }
    QString OPs() const { return str<583, 10>(); }
    void setOPs(const QString& s) { setStr<583, 10>(s); }
    QString OPsJahr() const { return str<594, 10>(); }
    void setOPsJahr(const QString& s) { setStr<594, 10>(s); }
    QString Klubadressen() const { return str<605, 150>(); }
    void setKlubadressen(const QString& s) { setStr<605, 150>(s); }
    QString wwwklub() const { return str<756, 150>(); }
    void setWwwklub(const QString& s) { setStr<756, 150>(s); }
    QString verwaltet() const { return str<907, 30>(); }
    void setVerwaltet(const QString& s) { setStr<907, 30>(s); }
    QString Name_deutsch() const { return str<938, 50>(); }
    void setName_deutsch(const QString& s) { setStr<938, 50>(s); }
    QString UTCs() const { return str<989, 10>(); }
    void setUTCs(const QString& s) { setStr<989, 10>(s); }
};

static_assert(sizeof(TLandinfo) == 1007);

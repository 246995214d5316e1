// A lighthouse of the table "WJLH".
//
//   offset  size  field      meaning
//   0       4     dele       legacy record mark (int32), 0
//   4       4     autore     record number, automatic key (int32)
//   8       4     ADIF       DXCC entity number (int32)
//   12      7     Nummer     lighthouse number such as 0396 (short string 6)
//   19      11    DXCC       DXCC prefix text (short string 10)
//   30      51    Name       name (short string 50)
//   81      7     IOTAnr     IOTA reference (short string 6)
//   88      4     Longitude  degrees east (single)
//   92      4     Latitude   degrees north (single)
//   96      4     Flag       int32, carried unchanged
//   100     101   Bemerk     remark (short string 100)
//   201     30    dummy      reserved, zero in new records
#pragma once

#include "refdata/TAdifSatz.h"

// dele, autore and ADIF come with the head (TAdifSatz).
class TLightHouse : public TAdifSatz<231>
{
public:
    QString Nummer() const { return str<12, 6>(); }
    void setNummer(const QString& s) { setStr<12, 6>(s); }
    QString DXCC() const { return str<19, 10>(); }
    void setDXCC(const QString& s) { setStr<19, 10>(s); }
    QString Name() const { return str<30, 50>(); }
    void setName(const QString& s) { setStr<30, 50>(s); }
    QString IOTAnr() const { return str<81, 6>(); }
    void setIOTAnr(const QString& s) { setStr<81, 6>(s); }
    float Longitude() const { return f32<88>(); }
    void setLongitude(float v) { setF32<88>(v); }
    float Latitude() const { return f32<92>(); }
    void setLatitude(float v) { setF32<92>(v); }
    int32_t Flag() const { return i32<96>(); }
    void setFlag(int32_t v) { setI32<96>(v); }
    QString Bemerk() const { return str<100, 100>(); }
    void setBemerk(const QString& s) { setStr<100, 100>(s); }
};

static_assert(sizeof(TLightHouse) == 231);

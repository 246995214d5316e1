// A place of the tables "WJO", "WJO2" and "WJOD": a label of the world or Germany map with its
// country, entity, position and display level.
//
//   offset  size  field       meaning
//   0       4     dele        legacy record mark (int32), 0
//   4       4     autore      record number, automatic key (int32)
//   8       51    Name        name of the place (short string 50)
//   59      51    Land        country (short string 50)
//   110     4     ADIF        DXCC entity number (int32)
//   114     51    Bemerkung   remark (short string 50)
//   165     51    Bemerkung2  second remark (short string 50)
//   216     4     dxflag      short string 3, carried unchanged
//   220     4     Longitude   degrees east (single)
//   224     4     Latitude    degrees north (single)
//   228     4     Flag        int32, carried unchanged
//   232     4     Zoom        display level of the label (int32)
//   236     4     Einwohner   population in millions (single)
//   240     4     posoffsetx  horizontal offset of the label text (int32)
//   244     4     posoffsety  vertical offset of the label text (int32)
//   248     1     was         kind of label: 0 place, 1 river, 2 mountain, 3 lake, 4 island,
//                             5 region, 6 water, 7 political
//   249     33    dummy       reserved, zero in new records
#pragma once

#include "base/TByteSatz.h"

class TOrte : public TByteSatz<282>
{
public:
    // Where the remark lies, for conditions on the stored record.
    static constexpr int BemerkungOffset = 114;
    static constexpr int BemerkungLaenge = 50;

    int32_t dele() const { return i32<0>(); }
    int32_t autore() const { return i32<4>(); }
    void setAutore(int32_t v) { setI32<4>(v); }
    QString Name() const { return str<8, 50>(); }
    void setName(const QString& s) { setStr<8, 50>(s); }
    QString Land() const { return str<59, 50>(); }
    void setLand(const QString& s) { setStr<59, 50>(s); }
    int32_t ADIF() const { return i32<110>(); }
    void setADIF(int32_t v) { setI32<110>(v); }
    QString Bemerkung() const { return str<BemerkungOffset, BemerkungLaenge>(); }
    void setBemerkung(const QString& s) { setStr<BemerkungOffset, BemerkungLaenge>(s); }
    QString Bemerkung2() const { return str<165, 50>(); }
    void setBemerkung2(const QString& s) { setStr<165, 50>(s); }
    QString dxflag() const { return str<216, 3>(); }
    void setDxflag(const QString& s) { setStr<216, 3>(s); }
    float Longitude() const { return f32<220>(); }
    void setLongitude(float v) { setF32<220>(v); }
    float Latitude() const { return f32<224>(); }
    void setLatitude(float v) { setF32<224>(v); }
    int32_t Flag() const { return i32<228>(); }
    void setFlag(int32_t v) { setI32<228>(v); }
    int32_t Zoom() const { return i32<232>(); }
    void setZoom(int32_t v) { setI32<232>(v); }
    float Einwohner() const { return f32<236>(); }
    void setEinwohner(float v) { setF32<236>(v); }
    int32_t posoffsetx() const { return i32<240>(); }
    void setPosoffsetx(int32_t v) { setI32<240>(v); }
    int32_t posoffsety() const { return i32<244>(); }
    void setPosoffsety(int32_t v) { setI32<244>(v); }
    uint8_t was() const { return u8<248>(); }
    void setWas(uint8_t v) { setU8<248>(v); }
};

static_assert(sizeof(TOrte) == 282);

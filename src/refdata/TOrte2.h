// A German place of the table "WJOD2", with a second record number under which other data
// refers to it.
//
//   offset  size  field       meaning
//   0       4     dele        legacy record mark (int32), 0
//   4       4     autore      record number, automatic key (int32)
//   8       51    Name        name of the place (short string 50)
//   59      4     ADIF        DXCC entity number (int32)
//   63      4     dxflag      short string 3, carried unchanged
//   67      4     Longitude   degrees east (single)
//   71      4     Latitude    degrees north (single)
//   75      4     Flag        int32, carried unchanged
//   79      4     Zoom        display level (int32)
//   83      4     Einwohner   population in millions (single)
//   87      4     posoffsetx  label offset (int32)
//   91      4     posoffsety  label offset (int32)
//   95      4     altautore   further record number of the place (int32, key 3)
//   99      10    dummy       reserved, zero in new records
#pragma once

#include "base/TByteSatz.h"

class TOrte2 : public TByteSatz<109>
{
public:
    int32_t dele() const { return i32<0>(); }
    int32_t autore() const { return i32<4>(); }
    void setAutore(int32_t v) { setI32<4>(v); }
    QString Name() const { return str<8, 50>(); }
    void setName(const QString& s) { setStr<8, 50>(s); }
    int32_t ADIF() const { return i32<59>(); }
    void setADIF(int32_t v) { setI32<59>(v); }
    QString dxflag() const { return str<63, 3>(); }
    void setDxflag(const QString& s) { setStr<63, 3>(s); }
    float Longitude() const { return f32<67>(); }
    void setLongitude(float v) { setF32<67>(v); }
    float Latitude() const { return f32<71>(); }
    void setLatitude(float v) { setF32<71>(v); }
    int32_t Flag() const { return i32<75>(); }
    void setFlag(int32_t v) { setI32<75>(v); }
    int32_t Zoom() const { return i32<79>(); }
    void setZoom(int32_t v) { setI32<79>(v); }
    float Einwohner() const { return f32<83>(); }
    void setEinwohner(float v) { setF32<83>(v); }
    int32_t posoffsetx() const { return i32<87>(); }
    void setPosoffsetx(int32_t v) { setI32<87>(v); }
    int32_t posoffsety() const { return i32<91>(); }
    void setPosoffsety(int32_t v) { setI32<91>(v); }
    int32_t altautore() const { return i32<95>(); }
    void setAltautore(int32_t v) { setI32<95>(v); }
};

static_assert(sizeof(TOrte2) == 109);

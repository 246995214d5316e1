// The map label of a prefix, table "WJPRP". 59 bytes.
//
//   offset size  field       meaning
//   0      4     dele        deletion mark, not interpreted
//   4      4     autore      automatic record number (the label's number)
//   8      7     prefix      pzstring6
//   15     4     zoom        not interpreted here
//   19     4     posoffsetx  label offset x
//   23     4     posoffsety  label offset y
//   27     4     groesse     label size
//   31     4     long        Single: longitude
//   35     4     lat         Single: latitude
//   39     7     DXCC        pzstring6
//   46     4     Menue       pzstring3
//   50     4     adif        ADIF DXCC number
//   54     5     dummy       reserved
#pragma once

#include "base/TByteSatz.h"

struct TPrefixPos : TByteSatz<59>
{
    int32_t autore() const { return i32<4>(); }
    void setAutore(int32_t v) { setI32<4>(v); }
    QString prefix() const { return str<8, 6>(); }
    void setPrefix(const QString& s) { setStr<8, 6>(s); }
    int32_t zoom() const { return i32<15>(); }
    int32_t posoffsetx() const { return i32<19>(); }
    void setPosoffsetx(int32_t v) { setI32<19>(v); }
    int32_t posoffsety() const { return i32<23>(); }
    void setPosoffsety(int32_t v) { setI32<23>(v); }
    int32_t groesse() const { return i32<27>(); }
    void setGroesse(int32_t v) { setI32<27>(v); }
    float laenge() const { return f32<31>(); }
    void setLaenge(float v) { setF32<31>(v); }
    float lat() const { return f32<35>(); }
    void setLat(float v) { setF32<35>(v); }
    QString DXCC() const { return str<39, 6>(); }
    void setDXCC(const QString& s) { setStr<39, 6>(s); }
    QString Menue() const { return str<46, 3>(); }
    void setMenue(const QString& s) { setStr<46, 3>(s); }
    int32_t adif() const { return i32<50>(); }
    void setAdif(int32_t v) { setI32<50>(v); }
};
static_assert(sizeof(TPrefixPos) == 59);

// The rectangle of one IOTA group in the table "WJIOTAK"; the edges of a pair may come in
// either order.
//
//   offset  size  field     meaning
//   0       4     autore    record number (int32)
//   4       7     nr        IOTA reference (short string 6)
//   11      8     x1        longitude of one vertical edge (double)
//   19      8     x2        longitude of the other one (double)
//   27      8     y1        latitude of one horizontal edge (double)
//   35      8     y2        latitude of the other one (double)
//   43      1     geandert  changed mark
//   44      19    dummy     reserved, carried unchanged
#pragma once

#include "base/TByteSatz.h"

class TIOTAKoord : public TByteSatz<63>
{
public:
    int32_t autore() const { return i32<0>(); }
    QString nr() const { return str<4, 6>(); }
    void setNr(const QString& s) { setStr<4, 6>(s); }
    double x1() const { return f64<11>(); }
    void setX1(double v) { setF64<11>(v); }
    double x2() const { return f64<19>(); }
    void setX2(double v) { setF64<19>(v); }
    double y1() const { return f64<27>(); }
    void setY1(double v) { setF64<27>(v); }
    double y2() const { return f64<35>(); }
    void setY2(double v) { setF64<35>(v); }
    bool geandert() const { return u8<43>() != 0; }
};

static_assert(sizeof(TIOTAKoord) == 63);

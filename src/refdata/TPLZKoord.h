// The position of a German postcode, table "WJPK". Unlike the other place records it has no
// legacy record mark in front.
//
//   offset  size  field   meaning
//   0       4     autore  record number (int32)
//   4       4     PLZ     postcode (int32), the key
//   8       8     long    degrees east (double)
//   16      8     lat     degrees north (double)
//   24      20    dummy   reserved, zero in new records
#pragma once

#include "base/TByteSatz.h"

class TPLZKoord : public TByteSatz<44>
{
public:
    int32_t autore() const { return i32<0>(); }
    void setAutore(int32_t v) { setI32<0>(v); }
    int32_t PLZ() const { return i32<4>(); }
    void setPLZ(int32_t v) { setI32<4>(v); }
    double longitude() const { return f64<8>(); }
    void setLongitude(double v) { setF64<8>(v); }
    double latitude() const { return f64<16>(); }
    void setLatitude(double v) { setF64<16>(v); }
};

static_assert(sizeof(TPLZKoord) == 44);

// The map colour of an ADIF DXCC entity, table "WJA". 509 bytes.
//
//   offset size  field  meaning
//   0      4     Dele   deletion mark, not interpreted
//   4      4     Nr     ADIF DXCC number
//   8      1     Farbe  colour number (0 = none)
//   9      500   dummy  reserved
#pragma once

#include "base/TByteSatz.h"

struct TADIF : TByteSatz<509>
{
    int32_t Nr() const { return i32<4>(); }
    void setNr(int32_t v) { setI32<4>(v); }
    uint8_t Farbe() const { return u8<8>(); }
    void setFarbe(uint8_t v) { setU8<8>(v); }
};
static_assert(sizeof(TADIF) == 509);

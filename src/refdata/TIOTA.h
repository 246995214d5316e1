// One IOTA island group of the table "WJIOTA".
//
//   offset  size  field      meaning
//   0       4     Dele       legacy record mark (int32)
//   4       7     Nr         reference such as EU005, upper case (short string 6)
//   11      31    Name       group name (short string 30)
//   42      4     posx       label offset x (int32)
//   46      4     posy       label offset y (int32)
//   50      4     latitude   degrees (single)
//   54      4     longitude  degrees (single)
#pragma once

#include "base/TByteSatz.h"

class TIOTA : public TByteSatz<58>
{
public:
    QString Nr() const { return str<4, 6>(); }
    void setNr(const QString& s) { setStr<4, 6>(s); }
    QString Name() const { return str<11, 30>(); }
    void setName(const QString& s) { setStr<11, 30>(s); }
    int32_t posx() const { return i32<42>(); }
    void setPosx(int32_t v) { setI32<42>(v); }
    int32_t posy() const { return i32<46>(); }
    void setPosy(int32_t v) { setI32<46>(v); }
    float latitude() const { return f32<50>(); }
    void setLatitude(float v) { setF32<50>(v); }
    float longitude() const { return f32<54>(); }
    void setLongitude(float v) { setF32<54>(v); }
};

static_assert(sizeof(TIOTA) == 58);

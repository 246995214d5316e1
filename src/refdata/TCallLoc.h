// A record of the call/locator table "WJCL": the first six characters of a call sign and of a
// locator, three characters to a number.
//
//   offset  size  field  meaning
//   0       4     dele   int32, 0 in records written here; not interpreted
//   4       4     Call1  characters 1 to 3 of the call sign, encoded (int32)
//   8       4     Call2  characters 4 to 6 of the call sign
//   12      4     Loc1   characters 1 to 3 of the locator
//   16      4     Loc2   characters 4 to 6 of the locator
//   20      4     dummy  reserved, 0
//
// Three characters c1 c2 c3 become 10000 * code(c1) + 100 * code(c2) + code(c3). Call signs and
// locators use codes below 100 (blank, "/", digits, capitals), so each code keeps its own pair
// of decimal digits: JO62MM is stored as 747954 and 507777.
#pragma once

#include "base/TByteSatz.h"

class TCallLoc : public TByteSatz<24>
{
public:
    int32_t dele() const { return i32<0>(); }
    int32_t Call1() const { return i32<4>(); }
    void setCall1(int32_t v) { setI32<4>(v); }
    int32_t Call2() const { return i32<8>(); }
    void setCall2(int32_t v) { setI32<8>(v); }
    int32_t Loc1() const { return i32<12>(); }
    void setLoc1(int32_t v) { setI32<12>(v); }
    int32_t Loc2() const { return i32<16>(); }
    void setLoc2(int32_t v) { setI32<16>(v); }
    int32_t dummy() const { return i32<20>(); }

    // The number of the first three characters of s (blanks where s is shorter). A character
    // whose code does not fit two digits is stored as "?", so it cannot run into its neighbour.
    static int32_t Kodiere(const QString& s);
    // The three characters of a number; a number outside 0..999999 (a damaged record) reads as
    // "???". Code 0 gives character 0, which trimming removes.
    static QString Dekodiere(int32_t n);
};

static_assert(sizeof(TCallLoc) == 24);

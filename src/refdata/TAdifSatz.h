// The head of the reference records keyed by their DXCC entity (country information,
// lighthouses): the same three numbers at the same offsets.
//
//   offset  size  field   meaning
//   0       4     dele    int32, 0 in records written here; not interpreted
//   4       4     autore  record number, automatic key (int32)
//   8       4     ADIF    ADIF DXCC entity number (int32)
#pragma once

#include "base/TByteSatz.h"

template <int N> class TAdifSatz : public TByteSatz<N>
{
public:
    int32_t dele() const { return this->template i32<0>(); }
    int32_t autore() const { return this->template i32<4>(); }
    void setAutore(int32_t v) { this->template setI32<4>(v); }
    int32_t ADIF() const { return this->template i32<8>(); }
    void setADIF(int32_t v) { this->template setI32<8>(v); }
};

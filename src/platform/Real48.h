// The 6-byte real of old stored records.
//
//  byte | meaning
//  -----+------------------------------------------------------------
//   0   | exponent, biased by 129; 0 means the value 0
//   1-4 | mantissa bits 0..31 (little-endian)
//   5   | bits 0..6: mantissa bits 32..38; bit 7: sign (1 = negative)
//
// value = (-1)^sign * 1.mantissa * 2^(exponent - 129); 39 mantissa bits, no NaN or infinity.
#pragma once

#include <array>
#include <cstdint>

namespace Real48 {

constexpr int kSize = 6;

double decode(const uint8_t* bytes);
// Rounds to 39 mantissa bits; values too small become 0, too large saturate at the largest Real48.
void encode(double value, uint8_t* bytes);

// One stored 6-byte real as a value, for fields that hand it over whole.
struct Wert
{
    std::array<uint8_t, kSize> bytes {};

    double toDouble() const { return decode(bytes.data()); }
    static Wert from(double value)
    {
        Wert w;
        encode(value, w.bytes.data());
        return w;
    }
};

} // namespace Real48

#include "platform/Real48.h"

#include <cmath>
#include <cstring>

namespace Real48 {

double decode(const uint8_t* b)
{
    const int exponent = b[0];
    if (exponent == 0)
        return 0.0;
    uint64_t mantissa = uint64_t(b[1]) | (uint64_t(b[2]) << 8) | (uint64_t(b[3]) << 16)
        | (uint64_t(b[4]) << 24) | (uint64_t(b[5] & 0x7F) << 32);
    const double frac = 1.0 + std::ldexp(double(mantissa), -39);
    const double v = std::ldexp(frac, exponent - 129);
    return (b[5] & 0x80) ? -v : v;
}

void encode(double value, uint8_t* b)
{
    std::memset(b, 0, kSize);
    if (value == 0.0 || std::isnan(value))
        return;
    const bool negative = value < 0;
    double a = std::fabs(value);
    int e = 0;
    double m = std::frexp(a, &e); // a = m * 2^e, m in [0.5, 1)
    // 1.f * 2^(e-1): stored exponent = e - 1 + 129
    int exponent = e - 1 + 129;
    uint64_t mantissa = uint64_t(std::llround(std::ldexp(m * 2.0 - 1.0, 39)));
    if (mantissa >> 39) { // rounding carried into the hidden bit
        mantissa = 0;
        ++exponent;
    }
    if (exponent <= 0)
        return;
    if (exponent > 255 || std::isinf(a)) {
        exponent = 255;
        mantissa = (uint64_t(1) << 39) - 1;
    }
    b[0] = uint8_t(exponent);
    b[1] = uint8_t(mantissa);
    b[2] = uint8_t(mantissa >> 8);
    b[3] = uint8_t(mantissa >> 16);
    b[4] = uint8_t(mantissa >> 24);
    b[5] = uint8_t((mantissa >> 32) & 0x7F) | (negative ? 0x80 : 0);
}

} // namespace Real48

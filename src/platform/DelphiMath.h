// The numeric rules stored values and computed sizes were made with: Round is
// round-half-to-even (banker's rounding), Trunc cuts toward zero, Frac keeps the sign.
#pragma once

#include <cmath>
#include <cstdint>

namespace DelphiMath {

namespace detail {

// A whole-number double to int64: values beyond the range are held at its ends, NaN gives 0
// (a plain cast of either is undefined).
inline int64_t ganzBegrenzt(double r)
{
    constexpr double grenze = 9223372036854775808.0; // 2^63
    if (std::isnan(r))
        return 0;
    if (r >= grenze)
        return INT64_MAX;
    if (r < -grenze)
        return INT64_MIN;
    return static_cast<int64_t>(r);
}

} // namespace detail

// Nearest integer; exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Beyond the 64-bit range (and for infinities) the result is held at the nearest end; NaN is 0.
inline int64_t Round(double x)
{
    // Computed by hand so the result does not depend on the FPU rounding mode.
    double r = std::floor(x);
    const double d = x - r;
    if (d > 0.5 || (d == 0.5 && std::fmod(r, 2.0) != 0.0))
        r += 1.0;
    return detail::ganzBegrenzt(r);
}

// Cut toward zero, held at the ends of the 64-bit range like Round; NaN is 0.
inline int64_t Trunc(double x)
{
    return detail::ganzBegrenzt(std::trunc(x));
}

inline double Frac(double x)
{
    return x - std::trunc(x);
}

inline double Int(double x)
{
    return std::trunc(x);
}

} // namespace DelphiMath

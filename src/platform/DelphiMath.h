// The numeric rules stored values and computed sizes were made with: Round is
// round-half-to-even (banker's rounding), Trunc cuts toward zero, Frac keeps the sign.
#pragma once

#include <cmath>
#include <cstdint>

namespace DelphiMath {

// Nearest integer; exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline int64_t Round(double x)
{
    // Computed by hand so the result does not depend on the FPU rounding mode.
    double r = std::floor(x);
    const double d = x - r;
    if (d > 0.5 || (d == 0.5 && std::fmod(r, 2.0) != 0.0))
        r += 1.0;
    return static_cast<int64_t>(r);
}

inline int64_t Trunc(double x)
{
    return static_cast<int64_t>(std::trunc(x));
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

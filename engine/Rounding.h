#pragma once

#include <cmath>

namespace ov
{

// Rounds to the nearest whole number, halves away from zero, as C's round() is specified. Written out
// rather than left to the C library, since the notes must not depend on the platform's: MinGW-w64's
// round() and llround() take the doubles just below a half (0.49999999999999994) up. Exact for every
// finite value (the truncation and the fraction are exact), the sign of a zero result included.
inline double roundHalfAwayFromZero (double x) noexcept
{
    const double whole = std::trunc (x);
    const double fraction = x - whole;
    return std::copysign (whole + (fraction >= 0.5 ? 1.0 : 0.0) - (fraction <= -0.5 ? 1.0 : 0.0), x);
}

} // namespace ov

#include "engine/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct RoundingCase
{
    double value;
    double rounded;
};

// The values a C library may get wrong: just below and at the halves, both signs, and beyond 2^52,
// where every double is whole.
TEST (Rounding, HalvesGoAwayFromZeroAndEverythingBelowAHalfGoesDown)
{
    const RoundingCase cases[] = {
        { 0.0, 0.0 },
        { 0.49999999999999994, 0.0 },
        { -0.49999999999999994, -0.0 },
        { 0.5, 1.0 },
        { -0.5, -1.0 },
        { 1.4999999999999998, 1.0 },
        { 2.5, 3.0 },
        { -2.5, -3.0 },
        { 2.4999999999999996, 2.0 },
        { 4503599627370495.5, 4503599627370496.0 },
        { 4503599627370497.0, 4503599627370497.0 },
        { -9007199254740993.0, -9007199254740992.0 }, // not a double: the nearest one, already whole
        { 1.0e300, 1.0e300 },
    };

    for (const auto& c : cases)
    {
        const auto rounded = ov::roundHalfAwayFromZero (c.value);
        EXPECT_EQ (rounded, c.rounded) << std::hexfloat << c.value;
        EXPECT_EQ (std::signbit (rounded), std::signbit (c.rounded)) << "the sign of " << c.value;
    }
}

// Every quarter and its neighbouring doubles, against the rule written out with exact arithmetic on
// the quarter's own numerator.
TEST (Rounding, EveryQuarterAndItsNeighboursRoundAsTheRuleSays)
{
    for (int k = -4000; k <= 4000; ++k)
    {
        const double x = k * 0.25;
        const int whole = k / 4;                     // towards zero
        const int remainder = k - whole * 4;         // -3..3 quarters
        const int expected = whole + (remainder >= 2 ? 1 : 0) - (remainder <= -2 ? 1 : 0);
        EXPECT_EQ (ov::roundHalfAwayFromZero (x), (double) expected) << x;

        const double below = std::nextafter (x, -1.0e9);
        const double above = std::nextafter (x, 1.0e9);
        EXPECT_EQ (ov::roundHalfAwayFromZero (below), remainder == 2 ? (double) whole : (double) expected) << std::hexfloat << below;
        EXPECT_EQ (ov::roundHalfAwayFromZero (above), remainder == -2 ? (double) whole : (double) expected) << std::hexfloat << above;
    }
}
} // namespace

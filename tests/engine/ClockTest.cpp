#include "engine/Clock.h"
#include "engine/EngineTypes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <set>
#include <vector>

namespace
{

TEST (Clock, RateTableInQuarterNotesWithClamping)
{
    const struct
    {
        int rate;
        double quarters;
    } cases[] = { { 0, 1.0 }, { 1, 0.5 }, { 2, 1.0 / 3.0 }, { 3, 0.25 }, { 4, 1.0 / 6.0 }, { 5, 0.125 },
                  { -1, 1.0 }, { 6, 0.125 }, { 1000, 0.125 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (ov::rateQuarterNotes (c.rate), c.quarters) << "rate " << c.rate;
}

TEST (Clock, SpeedTableWithClamping)
{
    const struct
    {
        int speed;
        double factor;
    } cases[] = { { 0, 0.25 }, { 1, 1.0 / 3.0 }, { 2, 0.5 }, { 3, 1.0 }, { 4, 2.0 }, { 5, 3.0 }, { 6, 4.0 },
                  { -3, 0.25 }, { 7, 4.0 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (ov::speedFactor (c.speed), c.factor) << "speed " << c.speed;
}

TEST (Clock, EquivalentRateAndSpeedPairsGiveTheSameStepLength)
{
    EXPECT_DOUBLE_EQ (ov::stepLengthFor (1, 4), ov::stepLengthFor (3, 3)); // 1/8 at 2x = 1/16 at 1x
    EXPECT_DOUBLE_EQ (ov::stepLengthFor (2, 1), 1.0);                      // 1/8T at 1/3x = a quarter
    EXPECT_DOUBLE_EQ (ov::stepLengthFor (5, 6), 1.0 / 32.0);               // 1/32 at 4x
}

struct GridCase
{
    double from;
    double stepLength;
    float swing;
    int64_t index;
    double time;
};

TEST (Clock, NextGridPointIsTheFirstAtOrAfterFrom)
{
    const GridCase cases[] = {
        { 0.0, 0.25, 0.0f, 0, 0.0 },
        { 1.0e-7, 0.25, 0.0f, 1, 0.25 },
        { 0.25, 0.25, 0.0f, 1, 0.25 },
        { 0.3, 0.25, 0.0f, 2, 0.5 },
        { -1.0 / 24000.0, 0.25, 0.0f, 0, 0.0 },
        { 0.25, 0.25, 1.0f, 1, 0.375 },   // odd steps move by half a step at full swing
        { 0.3, 0.25, 1.0f, 1, 0.375 },
        { 0.376, 0.25, 1.0f, 2, 0.5 },    // even steps stay
        { 0.25, 0.25, 0.5f, 1, 0.3125 },
        { 0.25, 0.25, 3.0f, 1, 0.375 },   // swing is clamped to 1
        { 0.3, 0.25, -1.0f, 2, 0.5 },     // and to 0
        { -0.1, 0.25, 1.0f, 0, 0.0 },     // grid index -1 sits at -0.125, before from
        { -0.2, 0.25, 1.0f, -1, -0.125 },
        { 1000.0, 0.125, 0.0f, 8000, 1000.0 },
        { -0.2, 0.25, 0.0f, 0, 0.0 },
    };
    for (const auto& c : cases)
    {
        const auto p = ov::nextGridPoint (c.from, c.stepLength, c.swing);
        EXPECT_EQ (p.index, c.index) << "from " << c.from << " swing " << c.swing;
        EXPECT_NEAR (p.time, c.time, 1e-9) << "from " << c.from << " swing " << c.swing;
    }
}

std::vector<int> stepsFor (int dir, int steps, int64_t firstIndex, int count, int32_t seed = 1, int head = 0)
{
    std::vector<int> result;
    for (int64_t j = firstIndex; j < firstIndex + count; ++j)
        result.push_back (ov::scoreStepFor (j, steps, dir, seed, head));
    return result;
}

TEST (Clock, ForwardAndBackwardWrapAtTheLength)
{
    EXPECT_EQ (stepsFor (ov::dirForward, 4, 0, 9), (std::vector<int> { 0, 1, 2, 3, 0, 1, 2, 3, 0 }));
    EXPECT_EQ (stepsFor (ov::dirForward, 16, -2, 3), (std::vector<int> { 14, 15, 0 }));
    EXPECT_EQ (stepsFor (ov::dirBackward, 4, 0, 6), (std::vector<int> { 3, 2, 1, 0, 3, 2 }));
    EXPECT_EQ (stepsFor (ov::dirBackward, 16, -1, 2), (std::vector<int> { 0, 15 }));
    EXPECT_EQ (stepsFor (17, 4, 0, 5), (std::vector<int> { 0, 1, 2, 3, 0 })) << "unknown direction reads forward";
    EXPECT_EQ (stepsFor (-1, 4, 0, 5), (std::vector<int> { 0, 1, 2, 3, 0 })) << "unknown direction reads forward";
}

TEST (Clock, PingPongPlaysTheEndStepsOncePerTurn)
{
    EXPECT_EQ (stepsFor (ov::dirPingPong, 4, 0, 9), (std::vector<int> { 0, 1, 2, 3, 2, 1, 0, 1, 2 }));
    EXPECT_EQ (stepsFor (ov::dirPingPong, 2, 0, 4), (std::vector<int> { 0, 1, 0, 1 }));
    EXPECT_EQ (stepsFor (ov::dirPingPong, 4, -2, 3), (std::vector<int> { 2, 1, 0 }));

    std::vector<int> oneTurn;
    for (int b = 0; b < 16; ++b)
        oneTurn.push_back (b);
    for (int b = 14; b >= 1; --b)
        oneTurn.push_back (b);
    EXPECT_EQ (stepsFor (ov::dirPingPong, 16, 0, 30), oneTurn);
    EXPECT_EQ (stepsFor (ov::dirPingPong, 16, 30, 30), oneTurn) << "repeats every 30 grid steps";
}

TEST (Clock, OneStepReadsStepZeroInEveryDirection)
{
    for (int dir : { 0, 1, 2, 3 })
        for (int steps : { 1, 0, -5 })
            EXPECT_EQ (stepsFor (dir, steps, -3, 20, 77, 2), std::vector<int> (20, 0)) << "dir " << dir << " steps " << steps;
}

// Worked out from the rules with n = steps: forward reads ((J mod n) + n) mod n, backward n - 1 minus that,
// ping-pong S = ((J mod P) + P) mod P with P = 2(n - 1), reading S below n and P - S from n on.
TEST (Clock, EveryDirectionReadsTheStepsOfItsRule)
{
    const struct
    {
        int dir;
        int steps;
        int64_t firstIndex;
        std::vector<int> expected;
    } cases[] = {
        { ov::dirForward, 3, -4, { 2, 0, 1, 2, 0, 1, 2, 0, 1 } },
        { ov::dirBackward, 3, -4, { 0, 2, 1, 0, 2, 1, 0, 2, 1 } },
        { ov::dirBackward, 16, -17, { 0, 15, 14 } },
        { ov::dirPingPong, 3, -4, { 0, 1, 2, 1, 0, 1, 2, 1, 0 } },
        { ov::dirPingPong, 5, -3, { 3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1, 0, 1 } },
        { ov::dirPingPong, 16, 29, { 1, 0, 1 } },
        { ov::dirForward, 7, (int64_t) 1 << 33, { 1, 2, 3 } }, // 2^33 = 8^11, and 8 mod 7 = 1
        { ov::dirBackward, 7, (int64_t) 1 << 33, { 5, 4, 3 } },
        { 4, 5, -1, { 4, 0, 1, 2 } },
        { 5, 5, -1, { 4, 0, 1, 2 } },
        { -1, 5, -1, { 4, 0, 1, 2 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (stepsFor (c.dir, c.steps, c.firstIndex, (int) c.expected.size()), c.expected)
            << "dir " << c.dir << " steps " << c.steps << " from J " << c.firstIndex;
}

// z = ((seed XOR 0x5bd1e995) * 0x9e3779b97f4a7c15) XOR ((head + 1) << 40) XOR J in unsigned 64-bit arithmetic,
// put through the SplitMix64 output mix; the step is its low 32 bits mod n. Worked out with an independent
// 64-bit calculator for grid indices -2 to 13.
TEST (Clock, RandomDirectionIsThePureHashOfSeedHeadAndGridIndex)
{
    const struct
    {
        int32_t seed;
        int head;
        int steps;
        std::vector<int> fromMinusTwo;
    } cases[] = {
        { 1, 0, 16, { 9, 12, 6, 15, 3, 6, 9, 10, 7, 10, 11, 4, 15, 0, 13, 11 } },
        { 1, 1, 16, { 12, 1, 14, 0, 6, 12, 15, 3, 15, 9, 2, 3, 6, 10, 5, 5 } },
        { 4242, 2, 16, { 5, 13, 2, 2, 4, 2, 13, 11, 14, 11, 3, 15, 2, 11, 12, 12 } },
        { -1, 3, 7, { 1, 6, 6, 0, 5, 0, 3, 0, 1, 1, 4, 0, 3, 5, 3, 1 } },
        { 123456789, 0, 5, { 3, 1, 4, 4, 3, 0, 0, 1, 0, 1, 4, 0, 4, 2, 3, 2 } },
        { INT32_MIN, 2, 2, { 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (stepsFor (ov::dirRandom, c.steps, -2, 16, c.seed, c.head), c.fromMinusTwo)
            << "seed " << c.seed << " head " << c.head << " steps " << c.steps;

    // Far grid indices, where J reaches into the head's bits.
    const struct
    {
        int64_t index;
        int seedOneHeadA;      // seed 1, head A, 16 steps
        int seedSevenHeadD;    // seed 7, head D, 13 steps
    } far[] = {
        { (int64_t) 1 << 33, 0, 5 },
        { ((int64_t) 1 << 40) + 5, 0, 11 },
        { -((int64_t) 1 << 40), 3, 1 },
        { (int64_t) 1 << 62, 6, 10 },
    };
    for (const auto& f : far)
    {
        EXPECT_EQ (ov::scoreStepFor (f.index, 16, ov::dirRandom, 1, 0), f.seedOneHeadA) << "J " << f.index;
        EXPECT_EQ (ov::scoreStepFor (f.index, 13, ov::dirRandom, 7, 3), f.seedSevenHeadD) << "J " << f.index;
    }
}

TEST (Clock, RandomDirectionVisitsEveryStepAndDiffersPerHead)
{
    std::set<int> visited;
    int sameAsHeadB = 0;
    for (int64_t j = 0; j < 512; ++j)
    {
        const int a = ov::scoreStepFor (j, 16, ov::dirRandom, 1, 0);
        visited.insert (a);
        sameAsHeadB += a == ov::scoreStepFor (j, 16, ov::dirRandom, 1, 1) ? 1 : 0;
    }
    EXPECT_EQ (visited.size(), 16u);
    EXPECT_LT (sameAsHeadB, 128) << "heads A and B should walk different random lines";
}

TEST (Clock, SplitMixOutputMix)
{
    // The first two outputs of a SplitMix64 generator started at 0.
    EXPECT_EQ (ov::mix64 (0x9e3779b97f4a7c15ull), 0xe220a8397b1dcdafull);
    EXPECT_EQ (ov::mix64 (2 * 0x9e3779b97f4a7c15ull), 0x6e789e6aa1b965f4ull);
    EXPECT_EQ (ov::mix64 (0), 0u);
}

// z = (seed * 0x9e3779b97f4a7c15) XOR ((head + 1) << 40) XOR J, mixed as above; the number is the top 24 of
// z's low 32 bits over 2^24. The numerators were worked out with an independent 64-bit calculator.
TEST (Clock, ChanceNumberIsThePureHashOfSeedHeadAndGridIndex)
{
    const int64_t indices[] = { -1, 0, 1, 2, 100 };
    const struct
    {
        int32_t seed;
        int head;
        std::array<uint32_t, 5> numerators; // for the indices above
    } cases[] = {
        { 1, 0, { 5243710, 14921278, 4742732, 3072182, 15554786 } },
        { 1, 3, { 6853938, 2392004, 12680661, 6984606, 10111031 } },
        { 0, 1, { 11532432, 16272615, 6968663, 4394204, 6293469 } },
        { -1, 2, { 13837084, 14746318, 9219876, 14138426, 7060561 } },
        { 987654321, 0, { 16056635, 2794491, 2251702, 9531715, 9800914 } },
    };
    for (const auto& c : cases)
        for (size_t i = 0; i < std::size (indices); ++i)
            EXPECT_EQ (ov::chanceNumber (c.seed, c.head, indices[i]), (float) c.numerators[i] / 16777216.0f)
                << "seed " << c.seed << " head " << c.head << " J " << indices[i];
}

} // namespace

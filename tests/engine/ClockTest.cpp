#include "ReferenceClock.h"

#include "engine/Clock.h"
#include "engine/EngineTypes.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{

namespace reference = ov::test::reference;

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

TEST (Clock, EveryDirectionAndLengthReadsTheStepOfItsRule)
{
    for (int dir = -1; dir <= 5; ++dir)
        for (int steps = 0; steps <= 16; ++steps)
            for (int64_t j = -40; j <= 80; ++j)
                ASSERT_EQ (ov::scoreStepFor (j, steps, dir, 7, 1), reference::scoreStep (j, steps, dir, 7, 1))
                    << "dir " << dir << " steps " << steps << " J " << j;
}

TEST (Clock, RandomDirectionIsThePureHashOfSeedHeadAndGridIndex)
{
    const int32_t seeds[] = { 1, 0, -1, 123456789, INT32_MIN };
    for (int32_t seed : seeds)
        for (int head = 0; head < ov::numHeads; ++head)
            for (int steps : { 16, 7, 2 })
                for (int64_t j : { (int64_t) 0, (int64_t) 1, (int64_t) -1, (int64_t) 65, (int64_t) 1 << 33 })
                    EXPECT_EQ (ov::scoreStepFor (j, steps, ov::dirRandom, seed, head), reference::randomStep (seed, head, j, steps))
                        << "seed " << seed << " head " << head << " steps " << steps << " J " << j;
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
    EXPECT_EQ (ov::mix64 (reference::golden), 0xe220a8397b1dcdafull);
    EXPECT_EQ (ov::mix64 (2 * reference::golden), 0x6e789e6aa1b965f4ull);
    EXPECT_EQ (ov::mix64 (0), 0u);
}

TEST (Clock, ChanceNumberIsThePureHashOfSeedHeadAndGridIndex)
{
    for (int32_t seed : { 1, 0, -1, 987654321 })
        for (int head = 0; head < ov::numHeads; ++head)
            for (int64_t j = -3; j < 200; j += 7)
            {
                const float u = ov::chanceNumber (seed, head, j);
                EXPECT_EQ (u, reference::chanceNumber (seed, head, j)) << "seed " << seed << " head " << head << " J " << j;
                EXPECT_GE (u, 0.0f);
                EXPECT_LT (u, 1.0f);
            }
}

} // namespace

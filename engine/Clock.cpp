/*
 * Computes where a head's grid points lie in quarter notes, and which score step and chance number
 * belong to each. Results depend on the arguments alone, so a jump back to a position repeats the
 * same steps. The engine turns rate and speed into a step length, searches for the next grid point
 * from it, then passes that point's index on to pick the step and its chance.
 */
#include "Clock.h"

#include "EngineTypes.h"
#include "HotPath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ov
{

namespace
{
constexpr std::array<double, numRates> rateTable { 1.0, 1.0 / 2.0, 1.0 / 3.0, 1.0 / 4.0, 1.0 / 6.0, 1.0 / 8.0 };
constexpr std::array<double, numSpeeds> speedTable { 1.0 / 4.0, 1.0 / 3.0, 1.0 / 2.0, 1.0, 2.0, 3.0, 4.0 };

// Below the int64_t limit of about 9.2e18, with room left for the increment in nextGridPoint.
constexpr double maxGridIndex = 4.0e18;
constexpr uint64_t goldenGamma = 0x9e3779b97f4a7c15ull;
constexpr uint64_t randomDirectionSalt = 0x5bd1e995ull;

OV_HOT_PATH uint64_t headAndIndexKey (uint64_t seedTerm, int head, int64_t gridIndex) noexcept
{
    // Shifting the head by 40 bits keeps it clear of grid indices below 2^40.
    return seedTerm ^ ((uint64_t) (head + 1) << 40) ^ (uint64_t) gridIndex;
}

OV_HOT_PATH int wrapIndex (int64_t value, int64_t modulus) noexcept
{
    // % keeps the sign of a negative value, hence the second step: -1 with modulus 8 gives -1,
    // then 7. The modulus must be positive.
    return (int) (((value % modulus) + modulus) % modulus);
}

OV_HOT_PATH double swingOffset (int64_t gridIndex, double stepLength, float swing) noexcept
{
    if ((gridIndex & 1) == 0)
        return 0.0;
    return (double) std::clamp (swing, 0.0f, 1.0f) * 0.5 * stepLength;
}
} // namespace

OV_HOT_PATH double rateQuarterNotes (int rate) noexcept
{
    return rateTable[(size_t) std::clamp (rate, 0, numRates - 1)];
}

OV_HOT_PATH double speedFactor (int speed) noexcept
{
    return speedTable[(size_t) std::clamp (speed, 0, numSpeeds - 1)];
}

OV_HOT_PATH double stepLengthFor (int rate, int speed) noexcept
{
    return rateQuarterNotes (rate) / speedFactor (speed);
}

OV_HOT_PATH GridPoint nextGridPoint (double from, double stepLength, float swing) noexcept
{
    GridPoint p;
    // Clamped so that absurd host positions cannot overflow the grid index.
    p.index = (int64_t) std::clamp (std::floor (from / stepLength), -maxGridIndex, maxGridIndex);
    p.time = (double) p.index * stepLength + swingOffset (p.index, stepLength, swing);

    // Only a swung point can lie behind `from` while its index is the floor, and one increment is
    // enough. With step length 0.25 and swing 1, point 1 sits at 0.375: from 0.3 finds it, from
    // 0.4 moves on to point 2 at 0.5.
    if (from > p.time)
    {
        ++p.index;
        p.time = (double) p.index * stepLength + swingOffset (p.index, stepLength, swing);
    }
    return p;
}

OV_HOT_PATH uint64_t mix64 (uint64_t z) noexcept
{
    z ^= z >> 30;
    z *= 0xbf58476d1ce4e5b9ull;
    z ^= z >> 27;
    z *= 0x94d049bb133111ebull;
    z ^= z >> 31;
    return z;
}

OV_HOT_PATH int scoreStepFor (int64_t gridIndex, int steps, int dir, int32_t seed, int head) noexcept
{
    const int n = steps;
    // Also keeps the ping-pong period below from being zero, which would divide by zero.
    if (n <= 1)
        return 0;

    const int forward = wrapIndex (gridIndex, n);

    switch (dir)
    {
        case dirBackward:
            return n - 1 - forward;

        case dirPingPong:
        {
            // The end steps are not repeated: 4 steps give period 6 and the order 0 1 2 3 2 1.
            const int period = 2 * (n - 1);
            const int s = wrapIndex (gridIndex, period);
            return s < n ? s : period - s;
        }

        case dirRandom:
        {
            // The salt separates this draw from chanceNumber, which hashes the same seed, head and
            // index.
            const uint64_t seedTerm = ((uint64_t) (uint32_t) seed ^ randomDirectionSalt) * goldenGamma;
            const uint64_t z = mix64 (headAndIndexKey (seedTerm, head, gridIndex));
            return (int) ((uint32_t) z % (uint32_t) n);
        }

        default:
            return forward;
    }
}

OV_HOT_PATH float chanceNumber (int32_t seed, int head, int64_t gridIndex) noexcept
{
    const uint64_t seedTerm = (uint64_t) (uint32_t) seed * goldenGamma;
    const uint64_t z = mix64 (headAndIndexKey (seedTerm, head, gridIndex));
    // 24 bits fit a float exactly, so the largest result is 16777215/16777216. Staying below 1
    // lets a chance of 1 pass the engine's strict comparison every time, while 0 never does.
    return (float) ((uint32_t) z >> 8) * (1.0f / 16777216.0f);
}

} // namespace ov

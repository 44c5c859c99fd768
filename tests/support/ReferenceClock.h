#pragma once

#include <cstdint>

// Which score step a head reads and which steps pass a chance test, written out from their musical
// definition independently of the engine, so tests can say what a head should play.
namespace ov::test::reference
{

constexpr uint64_t golden = 0x9e3779b97f4a7c15ull;

inline uint64_t splitMixOutput (uint64_t z)
{
    z ^= z >> 30;
    z *= 0xbf58476d1ce4e5b9ull;
    z ^= z >> 27;
    z *= 0x94d049bb133111ebull;
    z ^= z >> 31;
    return z;
}

inline uint64_t headAndGrid (int head, int64_t gridIndex)
{
    return ((uint64_t) (head + 1) << 40) ^ (uint64_t) gridIndex;
}

inline int randomStep (int32_t seed, int head, int64_t gridIndex, int steps)
{
    if (steps <= 1)
        return 0;
    const uint64_t seedBits = (uint64_t) (uint32_t) seed;
    const uint64_t z = splitMixOutput (((seedBits ^ 0x5bd1e995ull) * golden) ^ headAndGrid (head, gridIndex));
    return (int) ((uint32_t) z % (uint32_t) steps);
}

inline float chanceNumber (int32_t seed, int head, int64_t gridIndex)
{
    const uint64_t seedBits = (uint64_t) (uint32_t) seed;
    const uint64_t z = splitMixOutput ((seedBits * golden) ^ headAndGrid (head, gridIndex));
    return (float) ((uint32_t) z >> 8) * (1.0f / 16777216.0f);
}

// Score step read at grid index J over `steps` steps: 0 = forward, 1 = backward, 2 = ping-pong (end steps
// once per turn), 3 = random; any other direction reads forward.
inline int scoreStep (int64_t gridIndex, int steps, int dir, int32_t seed, int head)
{
    if (steps <= 1)
        return 0;
    const auto wrap = [] (int64_t j, int64_t period) { return (int) (((j % period) + period) % period); };
    const int forward = wrap (gridIndex, steps);
    const int turn = wrap (gridIndex, 2 * (steps - 1));
    switch (dir)
    {
        case 1: return steps - 1 - forward;
        case 2: return turn < steps ? turn : 2 * (steps - 1) - turn;
        case 3: return randomStep (seed, head, gridIndex, steps);
        default: return forward;
    }
}

} // namespace ov::test::reference

#pragma once

#include "engine/Score.h"

#include <array>

namespace ov::test
{

// A plain copy of every score field, for comparing scores before and after an edit.
struct ScoreSnapshot
{
    std::array<int, numSteps> degree {};
    std::array<bool, numSteps> stepOn {};
    std::array<std::array<float, numSteps>, numLayers> layer {};
    std::array<int, numSongSlots> songShift {};
    std::array<int, numSongSlots> songBars {};
    int seed = 0;

    bool operator== (const ScoreSnapshot& other) const
    {
        return degree == other.degree && stepOn == other.stepOn && layer == other.layer
               && songShift == other.songShift && songBars == other.songBars && seed == other.seed;
    }

    bool operator!= (const ScoreSnapshot& other) const { return ! operator== (other); }
};

inline ScoreSnapshot snapshotOf (const Score& score)
{
    ScoreSnapshot snapshot;

    for (size_t s = 0; s < numSteps; ++s)
    {
        snapshot.degree[s] = score.degree[s].load();
        snapshot.stepOn[s] = score.stepOn[s].load();

        for (size_t l = 0; l < numLayers; ++l)
            snapshot.layer[l][s] = score.layer[l][s].load();
    }

    for (size_t slot = 0; slot < numSongSlots; ++slot)
    {
        snapshot.songShift[slot] = score.songShift[slot].load();
        snapshot.songBars[slot] = score.songBars[slot].load();
    }

    snapshot.seed = score.seed.load();
    return snapshot;
}

// Gives every step distinct content (degree, key and all five layer values), some keys off, and
// non-default song slots and seed, so that any misplaced or untouched field shows.
inline void fillDistinct (Score& score)
{
    for (size_t s = 0; s < numSteps; ++s)
    {
        score.degree[s].store ((int) s - 1);
        score.stepOn[s].store (s % 3 != 0);

        for (size_t l = 1; l < numLayers; ++l)
            score.layer[l][s].store ((float) (s + 16 * l) / 100.0f);
    }

    for (size_t slot = 0; slot < numSongSlots; ++slot)
    {
        score.songShift[slot].store ((int) slot - 3);
        score.songBars[slot].store ((int) slot + 1);
    }

    score.seed.store (4242);
}

} // namespace ov::test

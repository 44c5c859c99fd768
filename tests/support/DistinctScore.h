#pragma once

#include "engine/ScoreSnapshot.h"

#include <array>

namespace ov::test
{

using ov::ScoreSnapshot;
using ov::snapshotOf;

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

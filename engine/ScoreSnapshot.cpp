/*
 * Copies the live score to and from plain arrays, so that a state can be kept, compared and put
 * back. A snapshot taken during an edit may mix old and new values.
 */
#include "ScoreSnapshot.h"

namespace ov
{

bool ScoreSnapshot::operator== (const ScoreSnapshot& other) const noexcept
{
    // Floats compare exactly, so a NaN cell would make a snapshot unequal even to itself.
    return degree == other.degree && stepOn == other.stepOn && layer == other.layer && songShift == other.songShift
           && songBars == other.songBars && seed == other.seed;
}

ScoreSnapshot snapshotOf (const Score& score) noexcept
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

// A new Score field has to be added here, in snapshotOf() and in operator==, or it would be lost
// on restore or ignored in comparisons. Values are stored without range checks.
void restoreScore (Score& score, const ScoreSnapshot& snapshot) noexcept
{
    for (size_t s = 0; s < numSteps; ++s)
    {
        score.degree[s].store (snapshot.degree[s]);
        score.stepOn[s].store (snapshot.stepOn[s]);

        for (size_t l = 0; l < numLayers; ++l)
            score.layer[l][s].store (snapshot.layer[l][s]);
    }

    for (size_t slot = 0; slot < numSongSlots; ++slot)
    {
        score.songShift[slot].store (snapshot.songShift[slot]);
        score.songBars[slot].store (snapshot.songBars[slot]);
    }

    score.seed.store (snapshot.seed);
}

} // namespace ov

#pragma once

#include "Score.h"

#include <array>

namespace ov
{

// A plain copy of every score field: what an undo step keeps, and what tests compare.
struct ScoreSnapshot
{
    std::array<int, numSteps> degree {};
    std::array<bool, numSteps> stepOn {};
    std::array<std::array<float, numSteps>, numLayers> layer {};
    std::array<int, numSongSlots> songShift {};
    std::array<int, numSongSlots> songBars {};
    int seed = 0;

    bool operator== (const ScoreSnapshot& other) const noexcept;
    bool operator!= (const ScoreSnapshot& other) const noexcept { return ! operator== (other); }
};

// Loads every field of the live score, one atomic load each.
ScoreSnapshot snapshotOf (const Score& score) noexcept;

// Stores every field of the snapshot into the live score, one atomic store each; the audio thread may
// read the score half way through, as with any other edit.
void restoreScore (Score& score, const ScoreSnapshot& snapshot) noexcept;

} // namespace ov

#pragma once

#include "EngineTypes.h"
#include "Score.h"

namespace ov
{

// Where the song chain stands at a host position. Pure: recomputed from the position each time.
struct SongPosition
{
    int slot = -1;
    int bar = 0;
    int totalBars = 0;
    int slotShift = 0;
};

SongPosition songPositionAt (double ppq, double ppqPerBar, const EngineParams& params, const Score& score) noexcept;

// KEYS: the latched shift (-14..14) that a played note gives in the current key and scale.
int keysShiftForNote (int note, int root, int scale) noexcept;

} // namespace ov

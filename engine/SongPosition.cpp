/*
 * Finds the song slot for a host position and the scale shift for a played key. The position
 * becomes a bar number, which is wrapped or held at the chain's length and then matched against
 * the slots' running sum.
 */
#include "SongPosition.h"

#include "HotPath.h"
#include "Pitch.h"
#include "Scales.h"

#include <algorithm>
#include <cmath>

namespace ov
{

namespace
{
constexpr int keysReferenceNote = 60;

OV_HOT_PATH int activeBars (const Score& score, int slot) noexcept
{
    return std::clamp (score.songBars[(size_t) slot].load(), 0, maxSongBars);
}

OV_HOT_PATH int64_t barIndexAt (double ppq, double ppqPerBar) noexcept
{
    // The small addition lets a position a rounding error short of a bar line count as the new
    // bar.
    const double bar = std::floor (ppq / ppqPerBar + 1e-9);
    // Written as a negation so that NaN, like any pre-roll position, gives bar 0.
    if (! (bar > 0.0))
        return 0;
    return (int64_t) std::min (bar, 9.0e15);
}
} // namespace

OV_HOT_PATH SongPosition songPositionAt (double ppq, double ppqPerBar, const EngineParams& params, const Score& score) noexcept
{
    SongPosition pos;
    if (! params.song)
        return pos;

    int total = 0;
    for (int slot = 0; slot < numSongSlots; ++slot)
        total += activeBars (score, slot);

    if (total <= 0)
        return pos;

    int64_t bar = barIndexAt (ppq, ppqPerBar);
    // With 6 bars in total, bar 7 becomes 1 when looping and otherwise stays at 5.
    bar = params.songEnd == songEndLoop ? bar % total : std::min<int64_t> (bar, total - 1);

    int runningSum = 0;
    for (int slot = 0; slot < numSongSlots; ++slot)
    {
        const int bars = activeBars (score, slot);
        if (bars <= 0)
            continue;

        runningSum += bars;
        if (runningSum > bar)
        {
            pos.slot = slot;
            pos.slotShift = score.songShift[(size_t) slot].load();
            break;
        }
    }

    pos.bar = (int) bar;
    pos.totalBars = total;
    return pos;
}

int keysShiftForNote (int note, int root, int scale) noexcept
{
    const auto& row = scaleRow (scale);
    const int r = note - root - keysReferenceNote;
    const int octave = floorDiv (r, 12);
    const int pitchClass = r - 12 * octave;

    // Picks the highest scale note not above the key: in C major, note 63 has pitch class 3 and
    // gives k = 1.
    int k = 0;
    for (int i = 0; i < row.count; ++i)
        if (row.intervals[(size_t) i] <= pitchClass)
            k = i;

    return std::clamp (row.count * octave + k, -maxShift, maxShift);
}

} // namespace ov

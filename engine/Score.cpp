/*
 * Supplies the score's default values and stores them cell by cell; the constructor calls reset()
 * too, so no cell is left without a value.
 */
#include "Score.h"

#include "HotPath.h"

namespace ov
{

namespace
{
constexpr std::array<int, numSteps> defaultDegrees { 7, restDegree, 5, 3, restDegree, 2, 3, 5,
                                                     9, restDegree, 5, 3, restDegree, 2, 0, restDegree };
// Indexed by layer number. The OCTAVE default of 0.5 means no offset, as 0.5 * 4 - 2 = 0.
constexpr std::array<float, numLayers> defaultLayerValues { 0.0f, 1.0f, 1.0f, 0.5f, 0.0f, 0.5f };
constexpr int defaultFirstSlotBars = 4;
} // namespace

OV_HOT_PATH float defaultLayerValue (int layer) noexcept
{
    return (layer >= 0 && layer < numLayers) ? defaultLayerValues[(size_t) layer] : 0.0f;
}

int defaultDegree (int step) noexcept
{
    return (step >= 0 && step < numSteps) ? defaultDegrees[(size_t) step] : restDegree;
}

void Score::reset() noexcept
{
    for (int s = 0; s < numSteps; ++s)
    {
        degree[(size_t) s].store (defaultDegree (s));
        stepOn[(size_t) s].store (true);
    }

    // This also clears row 0, which the next loop skips. A concurrent reader may briefly see zeros
    // in the other rows.
    for (auto& row : layer)
        for (auto& cell : row)
            cell.store (0.0f);

    for (int l = layerVelocity; l < numLayers; ++l)
        for (auto& cell : layer[(size_t) l])
            cell.store (defaultLayerValue (l));

    for (int slot = 0; slot < numSongSlots; ++slot)
    {
        songShift[(size_t) slot].store (0);
        // One slot with bars keeps the song's total above zero, so song mode has a slot to play.
        songBars[(size_t) slot].store (slot == 0 ? defaultFirstSlotBars : 0);
    }

    seed.store (1);
}

} // namespace ov

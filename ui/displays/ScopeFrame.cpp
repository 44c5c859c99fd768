/*
 * Compares two readings of the score display and packs the heads on a step into bits, so that a
 * repaint can be kept to what changed.
 */
#include "ui/displays/ScopeFrame.h"

namespace ov::ui
{
bool ScopeFrame::samePlot (const ScopeFrame& other) const noexcept
{
    return length == other.length && degrees == other.degrees && stepOn == other.stepOn && shift == other.shift
           && root == other.root && scale == other.scale && registerIndex == other.registerIndex;
}

bool ScopeFrame::sameHeader (const ScopeFrame& other) const noexcept
{
    return running == other.running && appliedShift == other.appliedShift && totalShift == other.totalShift
           && slotShift == other.slotShift && songSlot == other.songSlot;
}

int ScopeFrame::columnMarks (int step) const noexcept
{
    int marks = 0;

    // With four heads, head 1 sounding here sets bits 1 and 5 (34); silent, with a negative note,
    // only bit 1.
    for (size_t h = 0; h < (size_t) numHeads; ++h)
        if (headStep[h] == step)
            marks |= (1 << h) | (headNote[h] >= 0 ? 1 << (numHeads + (int) h) : 0);

    return marks;
}
} // namespace ov::ui

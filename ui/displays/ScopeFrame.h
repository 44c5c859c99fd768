#pragma once

#include "engine/EngineTypes.h"
#include "engine/Score.h"

#include <juce_core/juce_core.h>

#include <array>

namespace ov::ui
{
/** What the score display shows, as one read of the processor: the score and key the bars and rows
    are drawn from, where the heads stand and whether they sound, and what the header's texts say. The
    display paints from the frame it read last and compares each new frame with it to find what to
    repaint. */
struct ScopeFrame
{
    // The bars and rows: a change here moves them, so the whole display is drawn again.
    int length = numSteps;
    std::array<int, numSteps> degrees {};
    std::array<bool, numSteps> stepOn {};
    int shift = 0;
    int root = 0, scale = 0, registerIndex = 0;

    // The heads: a change here redraws only the columns it touches.
    std::array<int, numHeads> headStep {};
    std::array<int, numHeads> headNote {};

    // The header's shift text besides the shift shown.
    bool running = false;
    int appliedShift = 0, totalShift = 0, slotShift = 0, songSlot = -1;

    /** Whether the bars, the rows and their names are drawn alike in both frames. */
    bool samePlot (const ScopeFrame& other) const noexcept;

    /** Whether the header says the same in both frames (given the same plot). */
    bool sameHeader (const ScopeFrame& other) const noexcept;

    /** Which heads stand on `step` (bits 0-3) and which of them sound (bits 4-7): everything a
        column shows besides the plot. */
    int columnMarks (int step) const noexcept;
};
} // namespace ov::ui

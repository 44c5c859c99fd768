#pragma once

#include "engine/Score.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Where the score display puts things, in its local coordinates. Rows are shifted scale degrees
    (a step's degree plus the shift shown), so a note is drawn at the pitch it plays. */
namespace ov::ui::scope
{
/** Plot margins: the plot starts at (46, 46) and leaves 16 on the right and 32 below. */
inline constexpr float plotLeft = 46.0f, plotTop = 46.0f, rightMargin = 16.0f, bottomMargin = 32.0f;
/** At least this many rows are shown. */
inline constexpr int minimumRows = 15;
/** Head letters that share a step sit this far apart. */
inline constexpr float letterSpacing = 7.0f;

/** The lowest and highest shifted degree shown. */
struct RowRange
{
    int lo = 0;
    int hi = minimumRows - 1;

    int count() const noexcept { return hi - lo + 1; }
};

/** The rows that hold every note of the score at the shift shown, widened to 15 rows (downward
    first); a score of rests shows 15 rows from the shift up. */
RowRange rowRange (const std::array<int, numSteps>& degrees, int shift) noexcept;

/** The plot of a display of the given size. */
struct Plot
{
    Plot (float width, float height, RowRange rows) noexcept;

    float left = plotLeft, top = plotTop, width = 0.0f, height = 0.0f;
    float columnWidth = 0.0f, rowHeight = 0.0f;
    RowRange rows;

    float bottom() const noexcept { return top + height; }
    float columnLeft (int step) const noexcept { return left + (float) step * columnWidth; }
    /** The centre y of row k (a shifted degree). */
    float rowCentre (int k) const noexcept { return top + height - ((float) (k - rows.lo) + 0.5f) * rowHeight; }
    /** The centre x of the head letter of the `q`-th of `m` heads that share `step`. */
    float letterCentre (int step, int q, int m) const noexcept
    {
        return ((float) q - (float) (m - 1) * 0.5f) * letterSpacing + ((float) step + 0.5f) * columnWidth + left;
    }
};
} // namespace ov::ui::scope

/*
 * Works out which rows the score display shows and how large its columns and rows are.
 */
#include "ui/displays/ScopeGeometry.h"

namespace ov::ui::scope
{
RowRange rowRange (const std::array<int, numSteps>& degrees, int shift) noexcept
{
    RowRange range;
    bool anyNote = false;

    for (auto d : degrees)
    {
        if (d == restDegree)
            continue;

        const auto k = d + shift;
        range.lo = anyNote ? juce::jmin (range.lo, k) : k;
        range.hi = anyNote ? juce::jmax (range.hi, k) : k;
        anyNote = true;
    }

    if (! anyNote)
        return { shift, shift + minimumRows - 1 };

    // Notes from 0 to 4 widen to -5 to 9; the inner check stops an even count from overshooting to
    // 16.
    while (range.count() < minimumRows)
    {
        --range.lo;

        if (range.count() < minimumRows)
            ++range.hi;
    }

    return range;
}

// Members initialise in declaration order: width and height are ready for the divisions, but rows
// is not, hence r.count().
Plot::Plot (float w, float h, RowRange r) noexcept
    : width (juce::jmax (juce::jmax (w - plotLeft, 0.0f) - rightMargin, 0.0f)),
      height (juce::jmax (juce::jmax (h - plotTop, 0.0f) - bottomMargin, 0.0f)),
      columnWidth (width / (float) numSteps),
      rowHeight (height / (float) r.count()),
      rows (r)
{
}
} // namespace ov::ui::scope

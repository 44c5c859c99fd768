#pragma once

#include "engine/Score.h"
#include "ui/panel/PanelLayout.h"

#include <juce_graphics/juce_graphics.h>

/** Where things are in the step bank, in its local coordinates (panel units). Painting and the mouse
    handlers both read these, so what is drawn is what is hit. */
namespace ov::ui::stepbank
{
/** The bank's bounds on the panel, from the panel's layout. */
inline constexpr int panelX = layout::stepBankBounds.x, panelY = layout::stepBankBounds.y;
inline constexpr int width = layout::stepBankBounds.w, height = layout::stepBankBounds.h;

/** Columns: centre of column 0 and the spacing; the mouse finds columns from `columnsLeft` on. */
inline constexpr float firstColumnCentre = 75.0f;
inline constexpr float columnPitch = 30.0f;
inline constexpr float columnsLeft = 60.0f;

/** Slider travel: the cap centre is at travelTop for value 1 and travelTop + travelLength for 0. */
inline constexpr float travelTop = 80.0f;
inline constexpr float travelLength = 165.0f;
inline constexpr float travelBottom = travelTop + travelLength;

/** LED rows of heads A..D, the step numbers, the step keys. */
inline constexpr float ledRows[4] { 10.0f, 23.0f, 36.0f, 49.0f };
inline constexpr float numberBoxTop = 271.0f, numberBoxWidth = 28.0f, numberBoxHeight = 10.0f;
inline constexpr float keyCentreY = 308.0f;
/** Presses below this line land on the key row (where the panel's help finds the step keys). */
inline constexpr float keyRowTop = (float) (layout::stepBankKeyRowTop - panelY);

/** Scale labels: a box per tick, right-aligned against the first column's tick marks. */
inline constexpr float labelLeft = 23.0f, labelWidth = 22.0f, labelHeight = 10.0f;

/** Tick marks end this far left of a column centre; major ones are longer. */
inline constexpr float tickGap = 10.0f, majorTickLength = 4.5f, minorTickLength = 3.0f, tickThickness = 0.8f;

inline float columnCentre (int column) noexcept { return firstColumnCentre + columnPitch * (float) column; }

/** The column under x; positions left or right of the bank give the first or last column. */
inline int columnAt (float x) noexcept
{
    return juce::jlimit (0, numSteps - 1, (int) ((x - columnsLeft) / columnPitch));
}

/** The slider value (0..1, unquantised) under y. */
inline float valueAt (float y) noexcept
{
    return juce::jlimit (0.0f, 1.0f, 1.0f - (y - travelTop) / travelLength);
}

/** The y of a cap centre for a value. */
inline float capY (float value) noexcept { return travelTop + (1.0f - value) * travelLength; }

/** The y of tick j of a scale with `ticks` ticks (0 = bottom). */
inline float tickY (int tick, int ticks) noexcept
{
    return travelBottom - (float) tick * travelLength / (float) juce::jmax (1, ticks - 1);
}
} // namespace ov::ui::stepbank

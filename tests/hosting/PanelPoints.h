#pragma once

#include "ui/panel/PanelLayout.h"
#include "ui/stepbank/StepBankGeometry.h"

// Points on the front panel's design surface (1360 x 920 panel units, origin top left), read from the
// panel's own layout tables, so a test that presses them follows the panel when it moves.
namespace ov::hosting::panel
{
namespace layout = ui::layout;
namespace bank = ui::stepbank;

inline juce::Point<float> centreOf (layout::Box box)
{
    return box.toFloat().getCentre();
}

inline juce::Point<float> keyCentre (int key)
{
    return centreOf (layout::keys[(size_t) key].bounds);
}

// On the step slider of `column`, where its cap sits for `value` (0..1).
inline juce::Point<float> onSlider (int column, float value)
{
    return { (float) bank::panelX + bank::columnCentre (column), (float) bank::panelY + bank::capY (value) };
}

inline juce::Point<float> onStepKey (int column)
{
    return { (float) bank::panelX + bank::columnCentre (column), (float) bank::panelY + bank::keyCentreY };
}

inline juce::Point<float> slotBars (int slot)
{
    return centreOf (layout::songBarsReadout (slot).bounds);
}

// The middle of the score display, which lets the pointer through to the panel itself: a press there
// edits nothing.
inline juce::Point<float> bareFace()
{
    return centreOf (layout::scoreDisplay.bounds);
}
} // namespace ov::hosting::panel

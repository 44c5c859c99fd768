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

// A corner of the face where no control lies: a press there reaches the panel itself and edits nothing.
inline juce::Point<float> bareFace()
{
    return { 12.0f, 12.0f };
}
} // namespace ov::hosting::panel

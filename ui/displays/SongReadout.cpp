/*
 * Edits one song slot's shift or bar count by drag, wheel or double-click. Each gesture works out
 * a value and hands it to setSlotValue, which clamps it, stores it through the processor, updates
 * the digits and reports it as text. The score stays the source: a press, a drag and a wheel step
 * read it back through storedValue. Edit groups must open and close in pairs, which the dragging
 * flag looks after.
 */
#include "ui/displays/SongReadout.h"

#include "ui/displays/ReadoutEditing.h"

#include "engine/Names.h"
#include "plugin/OrvikProcessor.h"

namespace ov::ui
{
namespace
{
constexpr int firstSlotDefaultBars = 4;
} // namespace

SongReadout::SongReadout (OrvikProcessor& p, int slotIndex, bool bars)
    : SevenSeg (bars ? 2 : 3, ! bars),
      processor (p),
      readings (p),
      slot (juce::jlimit (0, numSongSlots - 1, slotIndex)),
      showsBars (bars)
{
    setInterceptsMouseClicks (true, false);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

SongReadout::~SongReadout()
{
    // A drag cut short by the editor closing still ends as one undo step.
    endDrag();
}

int SongReadout::storedValue() const
{
    return showsBars ? readings.songBars (slot) : readings.songShift (slot);
}

int SongReadout::clampToRange (int v) const noexcept
{
    return showsBars ? juce::jlimit (0, maxSongBars, v) : juce::jlimit (-maxShift, maxShift, v);
}

juce::String SongReadout::describe (int v) const
{
    auto text = "SLOT " + juce::String (slot + 1) + "  ";

    if (! showsBars)
        return text + "SHIFT " + signedText (v);

    text << v << (v == 1 ? " BAR" : " BARS");
    return v == 0 ? text + " (SKIPPED)" : text;
}

void SongReadout::setSlotValue (int v)
{
    v = clampToRange (v);

    if (showsBars)
        processor.setSongSlotBars (slot, v, describe (v));
    else
        processor.setSongSlotShift (slot, v, describe (v));

    // Shows the clamped value now instead of waiting for the panel's next tick.
    setValue (v);

    if (onMessage)
        onMessage (describe (v));
}

void SongReadout::mouseDown (const juce::MouseEvent&)
{
    dragStartValue = storedValue();

    // A second press before the release must not open another group, since endDrag closes just
    // one.
    if (! dragging)
        processor.beginEditGroup();

    dragging = true;
}

void SongReadout::mouseUp (const juce::MouseEvent&)
{
    endDrag();
}

void SongReadout::endDrag()
{
    if (dragging)
        processor.endEditGroup();

    dragging = false;
}

void SongReadout::mouseDrag (const juce::MouseEvent& e)
{
    // Counted from the value at the press, so a drag does not add up its own steps. From a shift
    // of 14, a target of 17 clamps back to 14 and nothing is stored.
    const auto target = clampToRange (readout::dragTarget (dragStartValue, e));

    if (target != storedValue())
        setSlotValue (target);
}

void SongReadout::mouseDoubleClick (const juce::MouseEvent&)
{
    setSlotValue (showsBars && slot == 0 ? firstSlotDefaultBars : 0);
}

void SongReadout::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (const auto step = readout::wheelSteps (wheelAccumulator, wheel); step != 0)
        setSlotValue (storedValue() + step);
}
} // namespace ov::ui

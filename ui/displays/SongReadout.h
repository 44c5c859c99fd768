#pragma once

#include "ui/displays/SevenSeg.h"
#include "ui/readings/PanelReadings.h"

#include <functional>

class OrvikProcessor;

namespace ov::ui
{
/** One song slot's readout: its shift (three signed digits, -14..14) or its length in bars (two
    digits, 0..16, 0 = the slot is skipped), edited in the processor's score.

    Drag: one unit per 10 pixels from the value at the press, up raises. Wheel: one unit once the
    wheel has moved far enough. Double-click: 0, except the first slot's bars, which go back to 4.
    Every change goes through the processor's edit operations (program number dropped, host told, undo
    recorded; a drag from press to release is one undo step), is shown at once and is described through
    onMessage, e.g. "SLOT 2  0 BARS (SKIPPED)" or "SLOT 5  SHIFT -3".
    A drag past either end of the range stores nothing further. The panel's tick sets the digits
    otherwise (a skipped slot's shift readout is blank). */
class SongReadout : public SevenSeg
{
public:
    SongReadout (OrvikProcessor& processor, int slot, bool showsBars);
    ~SongReadout() override;

    std::function<void (const juce::String&)> onMessage;

    /** Stores v (clamped to the readout's range) into the slot and reports it. */
    void setSlotValue (int v);

    int getSlot() const noexcept { return slot; }
    bool getShowsBars() const noexcept { return showsBars; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    int storedValue() const;
    void endDrag();
    int clampToRange (int v) const noexcept;
    juce::String describe (int v) const;

    OrvikProcessor& processor;
    PanelReadings readings;
    int slot;
    int dragStartValue = 0;
    bool showsBars;
    bool dragging = false;
    float wheelAccumulator = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SongReadout)
};
} // namespace ov::ui

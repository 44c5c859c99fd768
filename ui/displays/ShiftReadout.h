#pragma once

#include "ui/displays/SevenSeg.h"
#include "ui/readings/PanelReadings.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class OrvikProcessor;

namespace ov::ui
{
/** The SHIFT readout: three signed digits that also edit the "shift" parameter.

    Drag: one scale step per 10 pixels from the value at the press, up raises, clamped to -14..14; the
    host sees one gesture from the press to the release (also when the editor closes before it).
    Wheel: one step once the wheel has moved far enough (deltaY x 6 adds up to 1 either way).
    Double-click: back to 0. A wheel step and a double-click are each one short gesture (the processor's
    nudgeShift). onChange runs after each change (the panel shows the shift message).
    The digits themselves are set by the panel's tick (the total shift, blinking while it waits). */
class ShiftReadout : public SevenSeg
{
public:
    explicit ShiftReadout (OrvikProcessor& processor);
    ~ShiftReadout() override;

    std::function<void()> onChange;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    void endGesture();
    // Sets "shift" inside the open gesture (the parameter exists) and says so.
    void setInGesture (int value);
    void changed();

    OrvikProcessor& processor;
    PanelReadings readings;
    juce::RangedAudioParameter* parameter;
    bool inGesture = false;
    int dragStartValue = 0;
    float wheelAccumulator = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShiftReadout)
};
} // namespace ov::ui

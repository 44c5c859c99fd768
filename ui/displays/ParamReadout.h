#pragma once

#include "ui/displays/SevenSeg.h"
#include "ui/widgets/ParamWidget.h"

namespace ov::ui
{
/** A whole-number parameter on a red seven-segment readout (a head's MIDI channel), edited as the
    panel's other readouts are: drag up or down (one unit per 10 pixels from the value at the press, up
    raises), scroll, double-click for the parameter's default. A drag is one host gesture from press to
    release; a wheel step or a double-click is one of its own. The digits follow the parameter: at once
    after an edit on the readout, and on the panel's tick (refresh) after any other change. */
class ParamReadout : public ParamWidget
{
public:
    explicit ParamReadout (int digits);

    /** Shows the parameter's value now; repaints only when that changes what is shown. */
    void refresh();

    /** The number shown, and whether nothing is (no parameter bound). */
    int getShownValue() const noexcept { return digits.getValue(); }
    bool isBlank() const noexcept { return digits.isBlank(); }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void resized() override;

private:
    SevenSeg digits;
    int dragStartIndex = 0;
    float wheelAccumulator = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamReadout)
};
} // namespace ov::ui

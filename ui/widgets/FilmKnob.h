#pragma once

#include "ui/widgets/ParamWidget.h"

namespace ov::ui
{
/** A knob or stepped selector drawn from a film strip of 61 frames, 5 degrees apart from -150 to
    +150 degrees. Kinds: 1 medium knob, 2 small knob, 3 large selector, 4 small selector. */
class FilmKnob : public ParamWidget
{
public:
    FilmKnob (int kind, int sweepDegrees);

    static constexpr int numFrames = 61;

    /** The pointer angle in degrees (0 straight up, clockwise positive) for the current value. */
    float getPointerAngle() const;

    /** The strip frame that paint draws for the current value. */
    int getFrameIndex() const;

    int getFrameSize() const noexcept { return frameSize; }
    bool isStepped() const noexcept { return stepped; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

private:
    juce::Image strip;
    int frameSize = 0;
    int sweep = 0;
    bool stepped = false;
    float dragStartValue = 0.0f;
    int dragStartIndex = 0;
    float wheelAccumulator = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmKnob)
};
} // namespace ov::ui

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace ov::ui
{
/** Base of every panel control that edits one value: either a plug-in parameter (through a
    ParameterAttachment, so edits reach the host as gestures) or, in choice mode, a pair of
    callbacks that read and write a choice index. */
class ParamWidget : public juce::Component
{
public:
    ParamWidget() = default;
    ~ParamWidget() override;

    juce::String label;
    std::function<void (ParamWidget&)> onShowValue;
    std::function<void()> onLeave;

    // Choice mode (no parameter attached).
    int numChoices = 0;
    std::function<int()> getChoice;
    std::function<void (int)> setChoice;

    /** Binds to p (may be null), closing a gesture that is open on the previous parameter. */
    void attach (juce::RangedAudioParameter* p);

    /** Writes a normalised value (clamped to 0..1) to the parameter, as part of the open gesture or
        as a complete gesture of its own. Does nothing without a parameter. */
    void setNormalised (float x);

    int getNumChoices() const;
    int getIndex() const;
    void setIndex (int i);

    juce::RangedAudioParameter* getParameter() const noexcept { return parameter; }
    float getValue() const noexcept { return value; }
    bool isInGesture() const noexcept { return inGesture; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

protected:
    void beginGesture();
    void endGesture();

    /** Wheel stepping shared by stepped knobs and choice windows: deltaY adds up (times 6) until it
        reaches a magnitude of 1, then moves one choice in its direction and starts again. */
    void stepByWheel (float& accumulator, float deltaY);

    void showValue();

    juce::RangedAudioParameter* parameter = nullptr;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    float value = 0.0f;
    bool inGesture = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamWidget)
};
} // namespace ov::ui

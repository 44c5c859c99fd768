#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ov::ui
{
/** The small help window at the top right: a title, a value beside it and a body of up to three
    lines, in green over the face. It is never the component under the pointer; the panel's timer
    decides what it says and hands over all three texts at once. */
class HelpPanel : public juce::Component
{
public:
    HelpPanel();
    ~HelpPanel() override = default;

    /** Replaces the three texts and repaints, unless all three are what is shown already. */
    void setTexts (const juce::String& title, const juce::String& value, const juce::String& body);

    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getValue() const noexcept { return value; }
    const juce::String& getBody() const noexcept { return body; }

    void paint (juce::Graphics&) override;

private:
    juce::String title, value, body;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpPanel)
};
} // namespace ov::ui

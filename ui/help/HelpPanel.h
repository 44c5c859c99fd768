#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace ov::ui
{
/** The small help window at the top right: a title, a value beside it and a body of up to three
    lines, in green over the face. It is never the component under the pointer; the panel's tick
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

    /** The body laid out in `area`: lines filled from the left at the full width, squeezed down to
        85 % when that keeps the body within the lines that fit (at most three); nothing when even
        that does not fit, and the body is then fitted and cut instead. */
    static std::optional<juce::GlyphArrangement> fillBodyLines (const juce::Font& font, const juce::String& text,
                                                                juce::Rectangle<int> area);

private:
    void drawBody (juce::Graphics&, juce::Rectangle<int> area) const;

    juce::String title, value, body;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpPanel)
};
} // namespace ov::ui

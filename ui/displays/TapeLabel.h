#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ov::ui
{
/** The strip of label tape that carries the program name, in upper case. A press runs onClick (the
    panel opens its program menu there). The tape is drawn by the label itself, under the text. */
class TapeLabel : public juce::Component
{
public:
    TapeLabel();

    /** The program name shown; the panel keeps it equal to the processor's preset name. */
    juce::String text;
    std::function<void()> onClick;

    /** Takes a new name and repaints when it differs from the one shown. */
    void setText (const juce::String& newText);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void paintTape (juce::Graphics&) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TapeLabel)
};
} // namespace ov::ui

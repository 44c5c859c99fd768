#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ov::ui
{
/** Lies over the whole editor, above every control. While a menu or a dialog is open (a modal component
    that the editor is blocked by), a press anywhere on the editor lands here instead of on the control
    under the pointer: the framework closes the popup, and that press, its drag and its release do
    nothing more, so a click meant to dismiss never edits the pattern or a parameter. The next press
    acts. The rest of the time it is not there for the pointer at all. */
class OutsidePressGuard : public juce::Component,
                          private juce::Timer
{
public:
    OutsidePressGuard();
    ~OutsidePressGuard() override;

    bool hitTest (int x, int y) override;

    /** A press that begins this soon after a popup was last seen open is the press that closed it. */
    static constexpr juce::uint32 closingPressMs = 250;

private:
    void timerCallback() override;
    bool popupOpen();

    juce::uint32 lastSeenOpen = 0;
    bool seenOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutsidePressGuard)
};
} // namespace ov::ui

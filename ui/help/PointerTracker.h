#pragma once

#include "ui/help/HelpLookup.h"

// Where the pointer is over the panel, as the panel's own mouse events tell it: the component the last
// event went to and its position in panel units, or nothing once the pointer has left the panel.
// Asking the desktop instead (the main mouse's live position, a component's place on the screen) is a
// round trip to the X server on every tick, and a plug-in's embedded window adds another.
namespace ov::ui::help
{
class PointerTracker : public juce::MouseListener
{
public:
    /** Listens to `panel` and every component on it. */
    explicit PointerTracker (juce::Component& panel);
    ~PointerTracker() override;

    Pointer pointer() const noexcept { return current; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    void note (const juce::MouseEvent&);

    juce::Component& panel;
    Pointer current;

    JUCE_DECLARE_NON_COPYABLE (PointerTracker)
};
} // namespace ov::ui::help

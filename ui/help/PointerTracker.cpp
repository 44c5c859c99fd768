#include "ui/help/PointerTracker.h"

namespace ov::ui::help
{
PointerTracker::PointerTracker (juce::Component& p) : panel (p)
{
    panel.addMouseListener (this, true);
}

PointerTracker::~PointerTracker()
{
    panel.removeMouseListener (this);
}

void PointerTracker::note (const juce::MouseEvent& e)
{
    // Converted within the component tree, which needs no word with the window system.
    current = { e.eventComponent, e.getEventRelativeTo (&panel).position };
}

void PointerTracker::mouseEnter (const juce::MouseEvent& e) { note (e); }
void PointerTracker::mouseMove (const juce::MouseEvent& e) { note (e); }
void PointerTracker::mouseDown (const juce::MouseEvent& e) { note (e); }
void PointerTracker::mouseDrag (const juce::MouseEvent& e) { note (e); }
void PointerTracker::mouseUp (const juce::MouseEvent& e) { note (e); }

// Leaving one component for another gives its exit before the other's entry; leaving the panel gives
// only the exit.
void PointerTracker::mouseExit (const juce::MouseEvent& e)
{
    if (current.component == e.eventComponent)
        current = {};
}
} // namespace ov::ui::help

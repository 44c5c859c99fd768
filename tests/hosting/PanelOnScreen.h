#pragma once

#include "XServer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ov::hosting
{

// The front panel as the screen shows it inside a host's window, read from the X server's pixels:
// where its edges are, found along its middle lines from the window's edges inwards, as the first
// pixels that are not the editor's dark surround, and whether what begins there is the panel's face (a
// host's grey or black band is not). A panel cut off, in a corner, with a band of another colour
// around it or at another scale shows edges elsewhere than the panel of the size expected.
class PanelOnScreen
{
public:
    // The panel's area in a window of this size when it is whole, centred on whole pixels and at the
    // largest scale that fits (at most 1.5): what the editor should show.
    static juce::Rectangle<float> expectedIn (juce::Rectangle<int> window);

    // The first and last pixel columns and rows of the panel, in the window's coordinates. `window`
    // is the host window (a desktop component) the panel shows in; it is moved so that each edge is
    // on the screen when it is measured, and put back.
    struct Edges
    {
        int left = -1, top = -1, right = -1, bottom = -1;
        bool faceAtEveryEdge = true;
    };
    static Edges measure (const XServer& x, juce::Component& window);

    // Every edge within a pixel and a half of the expected panel's.
    static bool matches (const Edges& edges, juce::Rectangle<float> expected);
};

juce::String toString (const PanelOnScreen::Edges& edges);

} // namespace ov::hosting

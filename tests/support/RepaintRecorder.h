#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ov::test
{
/** Collects the area a component (normally the editor) asks to have repainted, the way its window
    would before painting, and paints just that area into a window-sized image as the window would.
    Set it as the component's cached image; the component owns it from then on. */
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    juce::RectangleList<int> area;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { area.add ({ 0, 0, 1 << 16, 1 << 16 }); return true; }
    bool invalidate (const juce::Rectangle<int>& r) override { area.add (r); return true; }
    void releaseResources() override {}

    /** How many pixels the recorded area covers. */
    double pixels() const
    {
        double n = 0;
        for (const auto& r : area)
            n += r.getWidth() * (double) r.getHeight();
        return n;
    }

    /** Paints the recorded area of `c` into `window` and forgets it. */
    void paintInto (juce::Component& c, juce::Image& window)
    {
        area.clipTo (c.getLocalBounds());

        if (! area.isEmpty())
        {
            juce::Graphics g (window);
            g.reduceClipRegion (area);
            c.paintEntireComponent (g, true);
        }

        area.clear();
    }
};
} // namespace ov::test

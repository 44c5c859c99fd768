#pragma once

#include "FakeInput.h"
#include "PanelPoints.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace ov::hosting
{

inline double now()
{
    return juce::Time::getMillisecondCounterHiRes();
}

inline void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Runs the message loop until `condition` holds or `timeoutMs` have passed; true if it held.
inline bool runUntil (const std::function<bool()>& condition, double timeoutMs)
{
    const auto giveUp = now() + timeoutMs;
    while (! condition())
    {
        if (now() >= giveUp)
            return false;
        runMessageLoop (10);
    }
    return true;
}

// The X server's own pointer and keyboard on a hosted panel, addressed in the panel's design units: the
// plug-in's window lies at the origin of `window` (the host's editor, or a window holding it) and
// draws the design surface scaled to the editor's width.
class PanelPointer
{
public:
    static constexpr int stepMs = 30;
    static constexpr int stepsPerDragLeg = 6;

    PanelPointer (FakeInput& fakeInput, juce::Component& hostWindow, juce::Component& hostEditor)
        : input (fakeInput), window (hostWindow), editor (hostEditor)
    {
    }

    juce::Point<int> onScreen (juce::Point<float> design) const
    {
        const auto scale = (float) editor.getWidth() / (float) ui::layout::panelWidth;
        const auto logical = window.getScreenPosition().toFloat() + design * scale;
        return juce::Desktop::getInstance().getDisplays().logicalToPhysical (logical).roundToInt();
    }

    void moveTo (juce::Point<float> design)
    {
        input.moveTo (onScreen (design));
        runMessageLoop (stepMs);
    }

    // Presses at the first point, moves through the others in small steps and releases at the last.
    void drag (const std::vector<juce::Point<float>>& path, FakeInput::Button button = FakeInput::Button::left)
    {
        moveTo (path.front());
        input.pressButton (button);
        runMessageLoop (stepMs);
        for (size_t leg = 1; leg < path.size(); ++leg)
            for (int step = 1; step <= stepsPerDragLeg; ++step)
                moveTo (path[leg - 1] + (path[leg] - path[leg - 1]) * ((float) step / (float) stepsPerDragLeg));
        input.releaseButton();
        runMessageLoop (stepMs);
    }

    void click (juce::Point<float> design, FakeInput::Button button = FakeInput::Button::left)
    {
        drag ({ design }, button);
    }

    void typeChord (std::initializer_list<unsigned long> keys)
    {
        for (auto key : keys)
        {
            input.keyDown (key);
            runMessageLoop (stepMs);
        }
        for (auto key = std::rbegin (keys); key != std::rend (keys); ++key)
        {
            input.keyUp (*key);
            runMessageLoop (stepMs);
        }
    }

    void typeKeys (std::initializer_list<unsigned long> keys)
    {
        for (auto key : keys)
            typeChord ({ key });
    }

private:
    FakeInput& input;
    juce::Component& window;
    juce::Component& editor;
};

} // namespace ov::hosting

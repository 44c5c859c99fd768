#pragma once

#include <juce_graphics/juce_graphics.h>

// What became of a size the editor asked its host for. A host may follow (its window takes the size),
// answer with a size of its own (the editor is resized to it), or keep its window as it was and leave
// the editor's window at the size asked for inside it, in a corner with the host's background around
// it. Polled a few times a second for a few seconds after the request, with where the editor and the
// host's window are (physical pixels); each time the two have settled in a new state it says what to do.
namespace ov::ui::hostwindow
{
class SizeRequestWatch
{
public:
    enum class Step
    {
        wait,
        fillHostWindow,    // the editor does not fill the host's window: it should take that size
        hostKeptItsWindow, // the editor fills the host's window, which has another size than asked
        done               // the time is up, or the host moved the editor away again after it filled
    };

    /** `asked`: the size asked for, in the same pixels as the polls. */
    explicit SizeRequestWatch (juce::Rectangle<int> asked) noexcept;

    /** `editor`: the editor's area within the host's window; `host`: the host's window at (0, 0). */
    Step poll (juce::Rectangle<int> editor, juce::Rectangle<int> host) noexcept;

    static constexpr int pollIntervalMs = 100;
    static constexpr int steadyPolls = 3;
    static constexpr int maxPolls = 30;

    /** Equal within a pixel on every side (sizes converted between logical and physical pixels round). */
    static bool sameArea (juce::Rectangle<int> a, juce::Rectangle<int> b) noexcept;

private:
    juce::Rectangle<int> asked, lastEditor, lastHost;
    int steady = 0, polls = 0;
    bool filled = false, told = false;
};
} // namespace ov::ui::hostwindow

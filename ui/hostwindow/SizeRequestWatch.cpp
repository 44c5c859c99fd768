#include "ui/hostwindow/SizeRequestWatch.h"

#include <cstdlib>
#include <utility>

namespace ov::ui::hostwindow
{
SizeRequestWatch::SizeRequestWatch (juce::Rectangle<int> askedSize) noexcept : asked (askedSize.withZeroOrigin())
{
}

bool SizeRequestWatch::sameArea (juce::Rectangle<int> a, juce::Rectangle<int> b) noexcept
{
    return std::abs (a.getX() - b.getX()) <= 1 && std::abs (a.getY() - b.getY()) <= 1 && std::abs (a.getRight() - b.getRight()) <= 1
           && std::abs (a.getBottom() - b.getBottom()) <= 1;
}

SizeRequestWatch::Step SizeRequestWatch::poll (juce::Rectangle<int> editor, juce::Rectangle<int> host) noexcept
{
    ++polls;
    steady = (polls > 1 && editor == lastEditor && host == lastHost) ? steady + 1 : 1;
    lastEditor = editor;
    lastHost = host;

    if (polls >= maxPolls)
        return Step::done;

    // A host may take a few of its own frames to follow, or move in steps: a state counts once it has
    // settled, and only once.
    if (steady != steadyPolls)
        return Step::wait;

    if (! sameArea (editor, host))
    {
        // Once: a host that then moves the editor away again has the last word.
        if (std::exchange (filled, true))
            return Step::done;
        return Step::fillHostWindow;
    }

    if (! sameArea (editor.withZeroOrigin(), asked) && ! std::exchange (told, true))
        return Step::hostKeptItsWindow;

    return Step::wait;
}
} // namespace ov::ui::hostwindow

#include "ui/popups/OutsidePressGuard.h"

namespace ov::ui
{
namespace
{
// How often an open popup is looked at, so that the time it closed is known to within this.
constexpr int watchIntervalMs = 20;

juce::uint32 now() noexcept
{
    return juce::Time::getMillisecondCounter();
}
} // namespace

OutsidePressGuard::OutsidePressGuard()
{
    setAlwaysOnTop (true);
    setPaintingIsUnclipped (true);
    // A press that only closes a popup leaves the keyboard focus where it was.
    setMouseClickGrabsKeyboardFocus (false);
    setWantsKeyboardFocus (false);
}

OutsidePressGuard::~OutsidePressGuard()
{
    stopTimer();
}

bool OutsidePressGuard::popupOpen()
{
    if (! isCurrentlyBlockedByAnotherModalComponent())
        return false;

    lastSeenOpen = now();
    seenOpen = true;
    startTimer (watchIntervalMs);
    return true;
}

// JUCE lets the press that closes a menu through to the component under it once the menu has gone; this
// component is that component whenever a popup is open. The framework asks when the pointer moves and
// when a button goes down, before it tells the popup about the press. Some hosts move the keyboard focus
// as the plug-in's window is pressed, and the menu closes on that a moment before the press arrives: a
// press that begins right after a popup was last seen open is still the press that closed it.
bool OutsidePressGuard::hitTest (int, int)
{
    if (popupOpen())
        return true;

    return seenOpen && juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown() && now() - lastSeenOpen < closingPressMs;
}

void OutsidePressGuard::timerCallback()
{
    if (popupOpen() || now() - lastSeenOpen < closingPressMs)
        return;

    seenOpen = false;
    stopTimer();
}
} // namespace ov::ui

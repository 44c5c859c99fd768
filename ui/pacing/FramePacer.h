#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ov::ui
{
/** Calls a tick about every 33 ms for a component that animates.

    While the component is on screen the tick rides the display's vertical blank: the window's
    own blank callback then does the tick and paints what the tick asked to repaint, in one wake-up
    of the message thread. A timer of the component's own would wake it once more per frame, and the
    repaint would wait for the next blank anyway.

    A slow timer watches that blanks still come. While none come (no window yet, or a windowing
    system that sends none) it stands in at the full rate. */
class FramePacer : private juce::Timer
{
public:
    using Tick = std::function<void()>;
    using Clock = std::function<double()>; // milliseconds

    /** `owner` must outlive the pacer. Its own tick is taken to have been done just now. `clock` is
        the high-resolution millisecond counter unless replaced (tests step it by hand). */
    FramePacer (juce::Component& owner, Tick tick, Clock clock = {});
    ~FramePacer() override;

    static constexpr double frameMs = 33.0;
    /** A blank this close before the tick is due takes it, so that a 60 Hz display ticks on every
        second blank rather than every third, and a 100 Hz one every 30 ms. */
    static constexpr double earlyMs = 4.0;
    /** The watch's period while blanks come, and how long without one counts as none coming. */
    static constexpr int watchMs = 250;
    static constexpr double blanksStoppedMs = 100.0;

    /** What the display's blank and the timer call; public for tests. */
    void onBlank();
    void timerCallback() override;

    bool isStandingIn() const noexcept { return getTimerInterval() == (int) frameMs; }

private:
    void tickIfDue (double now);

    Tick tick;
    Clock clock;
    double lastTick = 0.0;
    double lastBlank = -1.0e9;
    juce::VBlankAttachment blank;
};
} // namespace ov::ui

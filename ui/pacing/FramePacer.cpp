#include "ui/pacing/FramePacer.h"

namespace ov::ui
{
FramePacer::FramePacer (juce::Component& owner, Tick tickToCall, Clock clockToUse)
    : tick (std::move (tickToCall)),
      clock (clockToUse ? std::move (clockToUse) : Clock { [] { return juce::Time::getMillisecondCounterHiRes(); } }),
      blank (&owner, [this] { onBlank(); })
{
    lastTick = clock();
    startTimer ((int) frameMs);
}

FramePacer::~FramePacer()
{
    stopTimer();
}

void FramePacer::onBlank()
{
    lastBlank = clock();

    if (isStandingIn())
        startTimer (watchMs);

    tickIfDue (lastBlank);
}

void FramePacer::timerCallback()
{
    const auto now = clock();
    const auto blanksCome = now - lastBlank < blanksStoppedMs;

    if (blanksCome)
        return;

    if (! isStandingIn())
        startTimer ((int) frameMs);

    tickIfDue (now);
}

void FramePacer::tickIfDue (double now)
{
    // Whole blanks apart, evenly: a 60 Hz display ticks on every second blank, a 100 Hz one on every
    // third; after a stall the next blank ticks once, with no burst to catch up.
    if (now - lastTick < frameMs - earlyMs)
        return;

    lastTick = now;
    tick();
}
} // namespace ov::ui

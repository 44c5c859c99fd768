/*
 * Spaces the reports by leaving the timer running after each one: a change meanwhile only sets a
 * flag, and an interval without a change stops the timer, so the next change reports at once.
 */
#include "HostStateReporter.h"

namespace ov
{

HostStateReporter::HostStateReporter (juce::AudioProcessor& p) : processor (p)
{
}

HostStateReporter::~HostStateReporter()
{
    stopTimer();
}

void HostStateReporter::stateChanged()
{
    if (isTimerRunning())
    {
        changedSinceReport = true;
        return;
    }

    report();
    startTimer (intervalMs);
}

void HostStateReporter::timerCallback()
{
    if (changedSinceReport)
        report();
    else
        stopTimer();
}

void HostStateReporter::report()
{
    changedSinceReport = false;
    ++reports;
    processor.updateHostDisplay (juce::AudioProcessor::ChangeDetails().withNonParameterStateChanged (true));
}

} // namespace ov

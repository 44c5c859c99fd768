#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ov
{

// Tells the host that the saved state changed in a way no parameter shows (VST3: the component is
// marked dirty; LV2: state:StateChanged on the next run), so the host offers to save the session.
// The first change is reported at once; further changes within `intervalMs` are gathered into one
// report at the end of that interval, so a drag across the step bank is a handful of reports, not one
// per slider. Message thread only.
class HostStateReporter : private juce::Timer
{
public:
    static constexpr int intervalMs = 250;

    explicit HostStateReporter (juce::AudioProcessor& processor);
    ~HostStateReporter() override;

    void stateChanged();

    // How many reports went to the host so far.
    int reportsSent() const noexcept { return reports; }

private:
    void timerCallback() override;
    void report();

    juce::AudioProcessor& processor;
    bool changedSinceReport = false;
    int reports = 0;
};

} // namespace ov

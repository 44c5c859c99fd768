#pragma once

#include <juce_core/juce_core.h>

namespace ov
{

// One three-byte MIDI message at an absolute sample of a run (negative before the run's start).
struct TimedMidiMessage
{
    juce::int64 sample = 0;
    juce::uint8 status = 0;
    juce::uint8 data1 = 0;
    juce::uint8 data2 = 0;

    bool operator== (const TimedMidiMessage& other) const noexcept
    {
        return sample == other.sample && status == other.status && data1 == other.data1 && data2 == other.data2;
    }
};

} // namespace ov

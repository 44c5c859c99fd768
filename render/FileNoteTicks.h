#pragma once

#include "TimedMidiMessage.h"

#include <vector>

namespace ov::midifile
{

struct TickedMessage
{
    juce::int64 tick = 0;
    juce::uint8 status = 0;
    juce::uint8 data1 = 0;
    juce::uint8 data2 = 0;
};

// Places a run's messages on a file's ticks: tick = round(sample x ticksPerSample), and what came before
// the run's start (a pre-roll) on tick 0. A file holds no note of zero length:
// - a note that ends on its own tick while the same pitch starts again on that tick is left out (when two
//   heads start one pitch on one sample, the live output plays note-on, note-off, note-on there, and the
//   first copy is empty);
// - any other note that would end on its own tick ends one tick later, before whatever happens there.
// Every other message keeps its tick and its order.
std::vector<TickedMessage> placeOnFileTicks (const std::vector<TimedMidiMessage>& messages, double ticksPerSample);

} // namespace ov::midifile

// The engine's MIDI writer leaves exactly the bytes MidiBuffer::addEvent would, in or out of time order.
#include "engine/MidiWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Message
{
    uint8_t status, data1, data2;
    int time;
};

// The raw storage holds each event's time and size as well as its message, so comparing it also
// checks the layout and the order of events.
std::vector<uint8_t> rawBytes (const juce::MidiBuffer& buffer)
{
    return { buffer.data.begin(), buffer.data.end() };
}
} // namespace

TEST (MidiWriter, LeavesTheBytesAddEventWould)
{
    // The sequences cover rising times, messages on one sample and steps back in time. In the
    // third, times 10, 3, 10, 0 must end up as 0, 3, 10, 10, with note 60's start still before its
    // end, because events on one sample keep the order in which they were added.
    const std::vector<std::vector<Message>> sequences {
        { { 0x90, 60, 100, 0 } },
        { { 0x90, 60, 100, 0 }, { 0x80, 60, 0, 0 }, { 0x90, 62, 90, 5 }, { 0x80, 62, 0, 63 } },
        { { 0x90, 60, 100, 10 }, { 0x90, 64, 100, 3 }, { 0x80, 60, 0, 10 }, { 0x90, 67, 80, 0 } },
        { { 0x80, 1, 0, 7 }, { 0x80, 2, 0, 7 }, { 0x80, 3, 0, 2 }, { 0x80, 4, 0, 7 }, { 0x90, 5, 1, 9 } },
    };

    for (size_t i = 0; i < sequences.size(); ++i)
    {
        // A buffer that already holds an event, and an empty one.
        for (const bool startsWithEvent : { false, true })
        {
            juce::MidiBuffer expected, written;
            if (startsWithEvent)
            {
                // Sample 4 lies between the times of several sequences, so messages must go in
                // before and after this event.
                expected.addEvent (juce::MidiMessage::noteOn (1, 30, (juce::uint8) 50), 4);
                written.addEvent (juce::MidiMessage::noteOn (1, 30, (juce::uint8) 50), 4);
            }

            ov::MidiWriter writer;
            writer.attach (written);
            for (const auto& m : sequences[i])
            {
                const uint8_t bytes[3] { m.status, m.data1, m.data2 };
                expected.addEvent (bytes, 3, m.time);
                writer.write (m.status, m.data1, m.data2, m.time);
            }
            writer.detach();
            // Time 100 is later than all the others, so a message that still got through would
            // show as extra bytes at the end.
            writer.write (0x90, 1, 1, 100); // detached: goes nowhere

            EXPECT_EQ (rawBytes (written), rawBytes (expected)) << "sequence " << i << (startsWithEvent ? " after an event" : "");
        }
    }
}

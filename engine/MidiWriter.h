#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

namespace ov
{

// Status bytes of the note messages the engine reads and writes, on channel 1; the low four bits hold the
// channel (0 for channel 1 ... 15 for channel 16).
constexpr uint8_t noteOnStatus = 0x90;
constexpr uint8_t noteOffStatus = 0x80;

// Writes three-byte messages into the block's MIDI buffer. The engine writes in time order, so a message
// normally belongs behind the last one, which is where MidiBuffer::addEvent would put it after searching
// the buffer from the start; the writer puts it there directly, in the buffer's own record format (time
// as int32, size as uint16, the bytes). A message earlier than the last goes through addEvent.
class MidiWriter
{
public:
    // What one three-byte message takes in a MidiBuffer.
    static constexpr int bytesPerMessage = (int) (sizeof (int32_t) + sizeof (uint16_t) + 3);

    void attach (juce::MidiBuffer& buffer) noexcept
    {
        midi = &buffer;
        lastTime = buffer.data.isEmpty() ? 0 : buffer.getLastEventTime();
    }

    void detach() noexcept { midi = nullptr; }

    void write (uint8_t status, uint8_t data1, uint8_t data2, int sampleNumber) noexcept;

private:
    void insert (const uint8_t (&bytes)[3], int sampleNumber) noexcept;

    juce::MidiBuffer* midi = nullptr;
    int lastTime = 0;
};

} // namespace ov

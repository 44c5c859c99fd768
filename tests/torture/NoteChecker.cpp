/*
 * Follows a stream of MIDI blocks and reports the first thing in it that breaks the rules for
 * notes, as a text that is empty when all is well. Each block is checked for the order and number
 * of its messages, and each message against a table of the notes now sounding per channel. That
 * table lives on from block to block, so blocks must be given in the order they were played, with
 * blockStart placing them on one common time line. Notes that end while recording is on are also
 * kept for comparison.
 */
#include "NoteChecker.h"

namespace ov::torture
{

// Bit 0 of headChannels stands for channel 1, so 0x0005 means heads on channels 1 and 3. After a
// problem the rest of the block is not taken, and the table no longer matches the stream.
juce::String NoteChecker::take (const juce::MidiBuffer& midi, int numSamples, juce::int64 blockStart, juce::uint16 headChannels)
{
    int count = 0;
    int lastOffset = 0;

    for (const auto meta : midi)
    {
        ++count;
        if (meta.samplePosition < 0 || meta.samplePosition >= numSamples)
            return "message at offset " + juce::String (meta.samplePosition) + " outside a block of " + juce::String (numSamples)
                   + " samples";
        // Equal offsets are allowed: 0, 5, 5, 9 passes, while 5, 3 is reported.
        if (meta.samplePosition < lastOffset)
            return "message at offset " + juce::String (meta.samplePosition) + " after one at " + juce::String (lastOffset);
        lastOffset = meta.samplePosition;

        if (const auto problem = takeMessage (meta.data, meta.numBytes, blockStart + meta.samplePosition, headChannels); problem.isNotEmpty())
            return problem + " at offset " + juce::String (meta.samplePosition);
    }

    if (count > messageCap)
        return juce::String (count) + " messages in one block, more than the cap of " + juce::String (messageCap);

    // A head moved to another channel ends its notes on the old one at the start of the next block (a
    // block of no samples is no block: the plug-in leaves it alone).
    for (int c = 0; c < 16 && numSamples > 0; ++c)
        if (((headChannels >> c) & 1) == 0)
            for (int n = 0; n < 128; ++n)
                if (sounding[(size_t) c][(size_t) n].on)
                    return "note " + juce::String (n) + " on channel " + juce::String (c + 1)
                           + " still sounding after the block, where no head plays";
    return {};
}

juce::String NoteChecker::takeMessage (const juce::uint8* data, int numBytes, juce::int64 sample, juce::uint16 headChannels)
{
    const int status = numBytes > 0 ? data[0] : 0;
    const int kind = status & 0xf0;
    // Also turns away an empty message, before its data bytes are read.
    if (numBytes != 3 || (kind != 0x90 && kind != 0x80))
        return "a message that is not a note (status " + juce::String::toHexString (status) + ", " + juce::String (numBytes)
               + " bytes)";

    const int channel = status & 0x0f;
    const int note = data[1];
    const int velocity = data[2];
    if (note > 127 || velocity > 127)
        return "data bytes out of range";

    const auto where = " on channel " + juce::String (channel + 1);
    auto& s = sounding[(size_t) channel][(size_t) note];
    if (kind == 0x90)
    {
        // Only note-ons need a head on the channel; a note-off may come on a channel the head has
        // just left.
        if (((headChannels >> channel) & 1) == 0)
            return "note-on for note " + juce::String (note) + where + ", where no head plays";
        // MIDI reads a note-on with velocity 0 as a note-off, so it would end a note without being
        // counted as one.
        if (velocity == 0)
            return "note-on with velocity 0 for note " + juce::String (note) + where;
        if (s.on)
            return "note-on for note " + juce::String (note) + where + " that is already sounding";
        s = { true, sample, velocity };
        ++noteOns;
        noteOnsBeyondChannelOne += channel > 0 ? 1 : 0;
        return {};
    }

    if (! s.on)
        return "note-off for note " + juce::String (note) + where + " that is not sounding";
    // Notes are recorded as they end, hence in order of their ends. One begun before recording
    // started is included with its real start; one still sounding when it stops is not.
    if (recording)
        recorded.push_back ({ s.since, sample, note, s.velocity, channel + 1 });
    s.on = false;
    return {};
}

// The first by channel and then by note number, not the one that has sounded longest.
juce::String NoteChecker::firstSounding() const
{
    for (int c = 0; c < 16; ++c)
        for (int n = 0; n < 128; ++n)
            if (sounding[(size_t) c][(size_t) n].on)
                return "note " + juce::String (n) + " on channel " + juce::String (c + 1);
    return {};
}

void NoteChecker::startRecording()
{
    recorded.clear();
    recording = true;
}

std::vector<HeardNote> NoteChecker::stopRecording()
{
    recording = false;
    return std::move (recorded);
}

} // namespace ov::torture

/*
 * Follows a MIDI stream against a table of 128 pitches and reports the first problem as text. The
 * block check tests each offset, then hands the message on to be decoded and applied to the table.
 * The table lasts from block to block, so blocks must come in run order. After a faulty message
 * the rest of its block stays unread.
 */
#include "NoteChecker.h"

namespace ov::torture
{

juce::String NoteChecker::take (const juce::MidiBuffer& midi, int numSamples, juce::int64 blockStart)
{
    int count = 0;
    int lastOffset = 0;

    for (const auto meta : midi)
    {
        ++count;
        if (meta.samplePosition < 0 || meta.samplePosition >= numSamples)
            return "message at offset " + juce::String (meta.samplePosition) + " outside a block of " + juce::String (numSamples)
                   + " samples";
        // Equal offsets pass, so a note-off and a new note-on may share a sample.
        if (meta.samplePosition < lastOffset)
            return "message at offset " + juce::String (meta.samplePosition) + " after one at " + juce::String (lastOffset);
        lastOffset = meta.samplePosition;

        if (const auto problem = takeMessage (meta.data, meta.numBytes, blockStart + meta.samplePosition); problem.isNotEmpty())
            return problem + " at offset " + juce::String (meta.samplePosition);
    }

    if (count > messageCap)
        return juce::String (count) + " messages in one block, more than the cap of " + juce::String (messageCap);
    return {};
}

juce::String NoteChecker::takeMessage (const juce::uint8* data, int numBytes, juce::int64 sample)
{
    // An empty message gets status 0 without touching its data.
    const int status = numBytes > 0 ? data[0] : 0;
    if (numBytes != 3 || (status != 0x90 && status != 0x80))
        return "a message that is not a note on channel 1 (status " + juce::String::toHexString (status) + ", "
               + juce::String (numBytes) + " bytes)";

    const int note = data[1];
    const int velocity = data[2];
    if (note > 127 || velocity > 127)
        return "data bytes out of range";

    auto& s = sounding[(size_t) note];
    if (status == 0x90)
    {
        if (velocity == 0)
            return "note-on with velocity 0 for note " + juce::String (note);
        if (s.on)
            return "note-on for note " + juce::String (note) + " that is already sounding";
        s = { true, sample, velocity };
        ++noteOns;
        return {};
    }

    if (! s.on)
        return "note-off for note " + juce::String (note) + " that is not sounding";
    // A note begun before recording started is kept too, with its true start, because only its end
    // has to fall inside.
    if (recording)
        recorded.push_back ({ s.since, sample, note, s.velocity });
    s.on = false;
    return {};
}

int NoteChecker::firstSoundingNote() const noexcept
{
    for (int n = 0; n < 128; ++n)
        if (sounding[(size_t) n].on)
            return n;
    return -1;
}

void NoteChecker::startRecording()
{
    // Notes left from an earlier recording are dropped here; stopRecording moves the list out.
    recorded.clear();
    recording = true;
}

std::vector<HeardNote> NoteChecker::stopRecording()
{
    recording = false;
    return std::move (recorded);
}

} // namespace ov::torture

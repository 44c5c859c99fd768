#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

namespace ov::torture
{

// One note as a receiving instrument heard it, from its note-on to its note-off, in samples of the run.
struct HeardNote
{
    juce::int64 on = 0;
    juce::int64 off = 0;
    int note = 0;
    int velocity = 0;
    int channel = 1;
};

// Listens to the plug-in's output block by block, as the instruments after it would (one on each MIDI
// channel), and names the first thing wrong with it: a message that is not a note, a note-on on a channel
// no head plays on, an offset outside the block or out of time order, a note-on with velocity 0, a note-on
// for a note already sounding on its channel (a retrigger must release first), a note-off for a note
// silent on its channel, a note still sounding after the block on a channel no head plays on (a head
// moved to another channel ends its notes), more messages than the engine's event cap. While recording it keeps every note
// that ends, for comparison with another run.
class NoteChecker
{
public:
    explicit NoteChecker (int maxMessagesPerBlock) : messageCap (maxMessagesPerBlock) {}

    // Checks one block's output, which started at `blockStart` samples into the run, with the heads
    // playing on the channels of `headChannels` (bit 0 for channel 1 ... bit 15 for channel 16); returns
    // what is wrong with it, or an empty string.
    juce::String take (const juce::MidiBuffer& midi, int numSamples, juce::int64 blockStart, juce::uint16 headChannels = 1);

    // "note 60 on channel 3" for the lowest note of the lowest channel still sounding, or empty.
    juce::String firstSounding() const;

    void startRecording();
    std::vector<HeardNote> stopRecording();

    juce::int64 noteOnsHeard() const noexcept { return noteOns; }
    juce::int64 noteOnsHeardBeyondChannelOne() const noexcept { return noteOnsBeyondChannelOne; }

private:
    juce::String takeMessage (const juce::uint8* data, int numBytes, juce::int64 sample, juce::uint16 headChannels);

    struct Sounding
    {
        bool on = false;
        juce::int64 since = 0;
        int velocity = 0;
    };

    int messageCap;
    std::array<std::array<Sounding, 128>, 16> sounding {}; // by channel (0 = channel 1), then note
    bool recording = false;
    std::vector<HeardNote> recorded;
    juce::int64 noteOns = 0;
    juce::int64 noteOnsBeyondChannelOne = 0;
};

} // namespace ov::torture

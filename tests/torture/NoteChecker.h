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
};

// Listens to the plug-in's output block by block, as the instrument after it would, and names the first
// thing wrong with it: a message that is not a note on channel 1, an offset outside the block or out of
// time order, a note-on with velocity 0, a note-on for a note already sounding (a retrigger must release
// first), a note-off for a silent note, more messages than the engine's event cap. While recording it
// keeps every note that ends, for comparison with another run.
class NoteChecker
{
public:
    explicit NoteChecker (int maxMessagesPerBlock) : messageCap (maxMessagesPerBlock) {}

    // Checks one block's output, which started at `blockStart` samples into the run; returns what is
    // wrong with it, or an empty string.
    juce::String take (const juce::MidiBuffer& midi, int numSamples, juce::int64 blockStart);

    // The lowest note still sounding, or -1.
    int firstSoundingNote() const noexcept;

    void startRecording();
    std::vector<HeardNote> stopRecording();

    juce::int64 noteOnsHeard() const noexcept { return noteOns; }

private:
    juce::String takeMessage (const juce::uint8* data, int numBytes, juce::int64 sample);

    struct Sounding
    {
        bool on = false;
        juce::int64 since = 0;
        int velocity = 0;
    };

    int messageCap;
    std::array<Sounding, 128> sounding {};
    bool recording = false;
    std::vector<HeardNote> recorded;
    juce::int64 noteOns = 0;
};

} // namespace ov::torture

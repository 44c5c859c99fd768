#pragma once

#include "TimedMidiMessage.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace ov::midifile
{

constexpr int ticksPerQuarter = 960;

// The run a file is made of: its sample rate and the host's tempo and time signature.
struct Timeline
{
    double sampleRate = 48000.0;
    double bpm = 120.0;
    int sigNumerator = 4;
    int sigDenominator = 4; // one isWritableDenominator accepts
};

// "Orvik – <program or preset name>".
juce::String trackNameFor (const juce::String& programName);

// The name of the track of one MIDI channel (1..16) in a file of several: "<track name> – Ch 3".
juce::String channelTrackName (const juce::String& trackName, int channel);

// A Standard MIDI File at 960 ticks per quarter note, the messages on their ticks (placeOnFileTicks: no note
// of zero length). When they are all on one MIDI channel (or there are none), one track: its name, tempo and
// time signature on tick 0, then the messages. When they use several, one track per channel used, lowest
// channel first, each named after its channel (channelTrackName), so that a DAW makes one track for each
// synth; the first track also holds the tempo and time signature. Every track ends on the last message's tick.
juce::MidiFile buildMidiFile (const std::vector<TimedMidiMessage>& messages, const Timeline& timeline,
                              const juce::String& trackName);

// How many notes such a file holds.
int countFileNotes (const std::vector<TimedMidiMessage>& messages, const Timeline& timeline);

// Writes the file through a temporary file beside it; returns false (and leaves no file) on failure.
bool writeMidiFile (const juce::MidiFile& midiFile, const juce::File& destination);

} // namespace ov::midifile

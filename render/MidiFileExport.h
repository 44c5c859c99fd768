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

// A one-track Standard MIDI File at 960 ticks per quarter note: track name, tempo and time signature on
// tick 0, then the messages on their ticks (placeOnFileTicks: no note of zero length).
juce::MidiFile buildMidiFile (const std::vector<TimedMidiMessage>& messages, const Timeline& timeline,
                              const juce::String& trackName);

// How many notes such a file holds.
int countFileNotes (const std::vector<TimedMidiMessage>& messages, const Timeline& timeline);

// Writes the file through a temporary file beside it; returns false (and leaves no file) on failure.
bool writeMidiFile (const juce::MidiFile& midiFile, const juce::File& destination);

} // namespace ov::midifile

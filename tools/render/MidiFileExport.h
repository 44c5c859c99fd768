#pragma once

#include "RenderSession.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace ov::render
{

constexpr int midiFileTicksPerQuarter = 960;

// Builds a one-track Standard MIDI File: tempo and time signature meta events, then the notes on channel 1.
juce::MidiFile buildMidiFile (const std::vector<RenderedEvent>& events, const RenderOptions& options);

// Writes the file through a temporary file beside it; returns false (and leaves no file) on failure.
bool writeMidiFile (const juce::MidiFile& midiFile, const juce::File& destination);

} // namespace ov::render

#pragma once

#include "RenderOptions.h"

#include <juce_core/juce_core.h>

class OrvikProcessor;

namespace ov::render
{

// What a pattern is rendered from: a processor's saved state, its program's name and the host's last
// tempo and time signature.
struct PatternSource
{
    juce::MemoryBlock state;
    juce::String name;
    double bpm = 120.0;
    int sigNumerator = 4;
    int sigDenominator = 4;
};

// Reads a live processor through its state save and its readings only (message thread): nothing of
// it changes, so it plays on undisturbed.
PatternSource patternSourceOf (OrvikProcessor& live);

inline constexpr double patternBarsWithoutSong = 4.0;

// The render a pattern is: the source's tempo and time signature (4/4 when a MIDI file cannot state
// the host's), for the song chain's total bars when SONG is on, else patternBarsWithoutSong, with
// orvik-render's defaults for everything else. `configured` holds the source's state.
RenderOptions patternOptions (const PatternSource& source, const OrvikProcessor& configured);

// Renders the source on a processor of its own and writes it to `destination` as orvik-render writes
// the same state saved as a preset file of the source's name; false when the file cannot be written.
bool exportPattern (const PatternSource& source, const juce::File& destination);

} // namespace ov::render

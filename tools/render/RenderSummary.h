#pragma once

#include "render/RenderOptions.h"

namespace ov::render
{

// One line on what a render plays, e.g.
//   program 7 "Pentatonic Rain": 4 bars of 4/4 at 120 bpm, 130 notes
//   preset "Night Walk": 2.5 bars of 7/8 at 97.5 bpm, 41 notes
// The program is the factory program, or the preset file when there is one; notes are those a MIDI file
// of the render holds.
juce::String renderSummary (const RenderOptions& options, const juce::String& programName, int notes);

} // namespace ov::render

#pragma once

#include "MidiFileExport.h"
#include "RenderOptions.h"
#include "RenderSession.h"

namespace ov::render
{

// The timeline a render's MIDI file is written on: its sample rate, tempo and time signature.
midifile::Timeline timelineOf (const RenderOptions& options);

// Writes a render's events as a Standard MIDI File whose track is named after the program; returns
// false (and leaves no file) when it cannot be written.
bool writeRenderedFile (const std::vector<RenderedEvent>& events, const RenderOptions& options,
                        const juce::String& programName, const juce::File& destination);

} // namespace ov::render

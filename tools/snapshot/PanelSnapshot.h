#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class OrvikProcessor;

namespace ov::snapshot
{
/** Plays a 4/4 host transport at 120 bpm through the processor for the given number of quarter
    notes, in blocks of 512 samples at 48 kHz, and leaves it playing: the engine status then shows a
    running sequencer, as it would when an editor is opened during playback. */
void playTransport (OrvikProcessor& processor, double quarters);

/** The editor window at a scale of its design size, one image pixel per window pixel. */
juce::Image snapshotEditorAt (juce::AudioProcessorEditor& editor, double scale);

bool writePng (const juce::Image& image, const juce::File& file);
} // namespace ov::snapshot

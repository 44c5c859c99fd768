/*
 * Joins the renderer to the MIDI file writer, taking the file's timeline from the options passed
 * along with the events.
 */
#include "RenderedFile.h"

namespace ov::render
{

midifile::Timeline timelineOf (const RenderOptions& options)
{
    // The values follow Timeline's member order; swapping the two leading doubles would still
    // compile.
    return { options.sampleRate, options.bpm, options.sigNumerator, options.sigDenominator };
}

bool writeRenderedFile (const std::vector<RenderedEvent>& events, const RenderOptions& options,
                        const juce::String& programName, const juce::File& destination)
{
    const auto file = midifile::buildMidiFile (events, timelineOf (options), midifile::trackNameFor (programName));
    return midifile::writeMidiFile (file, destination);
}

} // namespace ov::render

/*
 * Exports a pattern from a snapshot: the live processor is read once into a PatternSource, and a
 * second processor loaded with that state does the rendering. The render options are derived from
 * this second processor, so its state has to be loaded before they are worked out.
 */
#include "PatternExport.h"

#include "MidiMetaEvents.h"
#include "RenderSession.h"
#include "RenderedFile.h"
#include "engine/SongPosition.h"
#include "engine/Vocabulary.h"
#include "plugin/OrvikProcessor.h"

namespace ov::render
{

namespace
{
constexpr int largestFileNumerator = 255; // a MIDI file states the numerator in one byte

bool fileCanState (int numerator, int denominator)
{
    return numerator >= 1 && numerator <= largestFileNumerator && midifile::isWritableDenominator (denominator);
}

bool songIsOn (const OrvikProcessor& processor)
{
    const auto* song = processor.getRawParameterValue (paramIds::song);
    // A missing parameter counts as off.
    return song != nullptr && song->load() > 0.5f;
}

// The chain's length by the engine's own reading of the slots.
int songChainBars (const OrvikProcessor& processor)
{
    EngineParams params;
    // Song mode is forced on in otherwise default parameters, and only the total is taken from the
    // result.
    params.song = true;
    return songPositionAt (0.0, defaultPpqPerBar, params, processor.getScore()).totalBars;
}
} // namespace

PatternSource patternSourceOf (OrvikProcessor& live)
{
    PatternSource source;
    live.getStateInformation (source.state);
    source.name = live.getPresetName();
    source.bpm = live.getShownTempo();
    const auto signature = live.getShownTimeSignature();
    source.sigNumerator = signature.numerator;
    source.sigDenominator = signature.denominator;
    return source;
}

RenderOptions patternOptions (const PatternSource& source, const OrvikProcessor& configured)
{
    RenderOptions options;
    options.bpm = source.bpm;

    // Both halves change together or not at all: 5/12 becomes the default 4/4, not 5/4.
    if (fileCanState (source.sigNumerator, source.sigDenominator))
    {
        options.sigNumerator = source.sigNumerator;
        options.sigDenominator = source.sigDenominator;
    }

    // A chain of no bars is treated like song mode off, so the render still has a length.
    const int chainBars = songIsOn (configured) ? songChainBars (configured) : 0;
    options.bars = chainBars > 0 ? (double) chainBars : patternBarsWithoutSong;
    return options;
}

bool exportPattern (const PatternSource& source, const juce::File& destination)
{
    OrvikProcessor offline;
    offline.setStateInformation (source.state.getData(), (int) source.state.getSize());

    // The same options drive the render and the file's timeline, which keeps the ticks in step
    // with the sample positions.
    const auto options = patternOptions (source, offline);
    const auto events = renderTransport (offline, options);
    return writeRenderedFile (events, options, source.name, destination);
}

} // namespace ov::render

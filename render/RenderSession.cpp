/*
 * Sets up a processor from render options and plays it through a simulated host transport,
 * collecting the MIDI it puts out. configureProcessor is a step of its own that reports errors as
 * text, empty meaning success; renderTransport does not call it, so it has to come first. One MIDI
 * buffer carries notes into each block and the processor's output back.
 */
#include "RenderSession.h"

#include "SimulatedTransport.h"
#include "TransportPlayHead.h"
#include "engine/Rounding.h"
#include "plugin/OrvikProcessor.h"

#include <cmath>

namespace ov::render
{

namespace
{
juce::String applyPresetFile (OrvikProcessor& processor, const juce::File& file)
{
    if (! file.existsAsFile())
        return "cannot read preset file '" + file.getFullPathName() + "'";

    // The same checked path the editor uses: bounded size, no external entities, root "ORVIK".
    if (! processor.loadUserPreset (file))
        return "malformed preset file '" + file.getFullPathName() + "'";

    return {};
}

juce::String applySetting (OrvikProcessor& processor, const ParameterSetting& setting)
{
    auto* param = processor.findParameter (setting.id);
    if (param == nullptr)
        return "unknown parameter ID '" + setting.id + "'";

    // The setting is in the parameter's own units and both range ends are allowed; the host call
    // below wants it normalised to 0..1.
    const auto& range = param->getNormalisableRange();
    if (setting.value < range.start || setting.value > range.end)
        return "value " + juce::String (setting.value) + " is out of range for " + setting.id + " ("
               + juce::String (range.start) + " to " + juce::String (range.end) + ")";

    param->setValueNotifyingHost (param->convertTo0to1 (setting.value));
    return {};
}

void addNotesIn (juce::MidiBuffer& midi, const RenderOptions& options, juce::int64 blockStart, int blockLength)
{
    // The block's end is exclusive, so a note on a boundary goes to the later block only. In a
    // block of 512 starting at sample 512, a note at 600 gets offset 88.
    for (const auto& in : options.notesIn)
        if (in.sample >= blockStart && in.sample < blockStart + blockLength)
            midi.addEvent (juce::MidiMessage::noteOn (1, in.note, (juce::uint8) in.velocity), (int) (in.sample - blockStart));
}

void collect (std::vector<RenderedEvent>& events, const juce::MidiBuffer& midi, juce::int64 blockStart)
{
    // Keeps three-byte messages such as notes and controllers; shorter ones like program change,
    // and longer system exclusive, are left out.
    for (const auto meta : midi)
        if (meta.numBytes == 3)
            events.push_back ({ blockStart + meta.samplePosition, meta.data[0], meta.data[1], meta.data[2] });
}
} // namespace

// The order matters: program, then preset file, then single settings, so the settings land on top
// of what was loaded. It stops at the first error, with the earlier steps already applied.
juce::String configureProcessor (OrvikProcessor& processor, const RenderOptions& options)
{
    if (options.program)
        processor.applyPreset (*options.program);

    if (options.presetFile != juce::File())
        if (const auto error = applyPresetFile (processor, options.presetFile); error.isNotEmpty())
            return error;

    for (const auto& setting : options.settings)
        if (const auto error = applySetting (processor, setting); error.isNotEmpty())
            return error;

    return {};
}

juce::int64 lengthInSamples (const RenderOptions& options)
{
    // Four bars of 4/4 at 120 bpm are 16 quarters, or 8 seconds: 384000 samples at 48000 Hz.
    return (juce::int64) roundHalfAwayFromZero (options.lengthInQuarters() * 60.0 / options.bpm * options.sampleRate);
}

std::vector<RenderedEvent> renderTransport (OrvikProcessor& processor, const RenderOptions& options)
{
    TransportPlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (options.sampleRate, options.blockSize);

    juce::AudioBuffer<float> audio (2, options.blockSize);
    juce::MidiBuffer midi;
    std::vector<RenderedEvent> events;

    auto runBlock = [&] (const SimulatedTransport::Block& block, bool playing)
    {
        // The last argument avoids reallocating, so a block shorter than blockSize reuses the
        // memory made above.
        audio.setSize (2, block.length, false, false, true);
        midi.clear();
        addNotesIn (midi, options, block.renderSample, block.length);
        playHead.set (playing, options.bpm, options.sigNumerator, options.sigDenominator, block.ppq, block.timeInSamples);
        processor.processBlock (audio, midi);
        collect (events, midi, block.renderSample);
    };

    SimulatedTransport transport (options);
    while (const auto block = transport.next())
        runBlock (*block, true);

    // One more block with the transport stopped, so what the processor sends on stopping is
    // collected too.
    runBlock (transport.stoppedHere(), false);
    // The play head is a local object, so the processor must let go of it before this function
    // returns.
    processor.setPlayHead (nullptr);
    return events;
}

} // namespace ov::render

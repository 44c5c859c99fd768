#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ov::hosting
{

// One processed block, as a host runs between its other calls. It also carries the host's pending
// parameter writes to the plug-in, and (LV2) the plug-in's parameter reports back to the host.
inline void processOneBlock (juce::AudioPluginInstance& plugin, int blockSize = 256)
{
    juce::AudioBuffer<float> audio (std::max (1, plugin.getTotalNumOutputChannels()), blockSize);
    juce::MidiBuffer midi;
    plugin.processBlock (audio, midi);
}

inline juce::MemoryBlock saveState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock block;
    plugin.getStateInformation (block);
    return block;
}

// Restores a state and runs one block, after which the host reads the restored parameter values.
inline void restoreState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state)
{
    plugin.setStateInformation (state.getData(), (int) state.getSize());
    processOneBlock (plugin);
}

// Writes random normalised values into every parameter but the host's own bypass, and hands them over.
inline void writeRandomValues (juce::AudioPluginInstance& plugin, juce::Random& random)
{
    for (auto* p : plugin.getParameters())
        if (p != plugin.getBypassParameter())
            p->setValueNotifyingHost (random.nextFloat());
    processOneBlock (plugin);
}

} // namespace ov::hosting

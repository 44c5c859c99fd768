#include "ProcessorHarness.h"

#include <cstdio>

namespace ov::fuzz
{

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int blocksPerInput = 4;
} // namespace

ProcessorHarness::ProcessorHarness()
    : orvik (std::make_unique<OrvikProcessor>()),
      audio (2, blockSize)
{
    orvik->setPlayHead (&playHead);
    orvik->prepareToPlay (sampleRate, blockSize);

    // A state that differs from a fresh instance in every part: program, score, layers, edit layer.
    orvik->applyPreset (6);
    orvik->diceLayer (layerNote);
    orvik->diceLayer (layerGate);
    orvik->setEditLayer (layerRatchet);

    // Settle it once, so that the bytes are the processor's own canonical form.
    juce::MemoryBlock first;
    orvik->getStateInformation (first);
    orvik->setStateInformation (first.getData(), (int) first.getSize());
    orvik->getStateInformation (reference);
}

ProcessorHarness::~ProcessorHarness()
{
    orvik->releaseResources();
    orvik.reset();
}

void ProcessorHarness::playBlocks()
{
    for (int i = 0; i < blocksPerInput; ++i)
    {
        midi.clear();
        playHead.set (true, 120.0, 4, 4, ppq);
        orvik->processBlock (audio, midi);
        ppq += blockSize / sampleRate * 2.0;
    }
}

bool ProcessorHarness::referenceRestores()
{
    orvik->setStateInformation (reference.getData(), (int) reference.getSize());

    juce::MemoryBlock restored;
    orvik->getStateInformation (restored);

    if (restored == reference)
        return true;

    std::fprintf (stderr, "state did not restore after this input:\n%s\n", restored.toString().toRawUTF8());
    return false;
}

} // namespace ov::fuzz

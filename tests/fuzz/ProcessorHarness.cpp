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

// A host transport that is always playing at 120 bpm in 4/4 and moves on with every block.
class ProcessorHarness::PlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setPpqPosition (ppq);
        info.setIsPlaying (true);
        return info;
    }

    void advance (int samples) { ppq += samples / sampleRate * 2.0; }

private:
    double ppq = 0.0;
};

ProcessorHarness::ProcessorHarness()
    : playHead (std::make_unique<PlayHead>()),
      orvik (std::make_unique<OrvikProcessor>()),
      audio (2, blockSize)
{
    orvik->setPlayHead (playHead.get());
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
        orvik->processBlock (audio, midi);
        playHead->advance (blockSize);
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

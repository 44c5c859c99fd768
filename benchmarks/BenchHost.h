#pragma once

#include "render/TransportPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ov::bench
{

// One simulated host: 48 kHz, 120 bpm, 4/4, transport playing from position 0, blocks of `blockSize`
// samples with the transport moved on after each. The processor is driven through its base class, the
// way a plug-in wrapper calls it.
class BenchHost
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr double bpm = 120.0;

    BenchHost (std::unique_ptr<juce::AudioProcessor> processorToRun, int blockSize)
        : processor (std::move (processorToRun)),
          audio (2, blockSize),
          quartersPerBlock (blockSize / (sampleRate * 60.0 / bpm))
    {
        transport.set (true, bpm, 4, 4, ppq);
        processor->setPlayHead (&transport);
        processor->prepareToPlay (sampleRate, blockSize);
        midi.ensureSize (4096);
    }

    ~BenchHost() { processor->setPlayHead (nullptr); }

    // The host's part before a block: the plug-in gets an empty MIDI buffer.
    void prepareBlock() noexcept { midi.clear(); }

    // The plug-in's part: exactly what is timed.
    void processBlock() noexcept { processor->processBlock (audio, midi); }

    // The host's part after a block: the transport moves on.
    void finishBlock() noexcept
    {
        ppq += quartersPerBlock;
        transport.set (true, bpm, 4, 4, ppq);
    }

    void runBlock() noexcept
    {
        prepareBlock();
        processBlock();
        finishBlock();
    }

    int noteOnsInLastBlock() const
    {
        int count = 0;
        for (const auto metadata : midi)
            count += metadata.getMessage().isNoteOn() ? 1 : 0;
        return count;
    }

    // Note-ons in one untimed second of playing, to show how busy the settings are.
    int noteOnsInOneSecond()
    {
        int noteOns = 0;
        for (int b = 0; b * audio.getNumSamples() < (int) sampleRate; ++b)
        {
            prepareBlock();
            processBlock();
            noteOns += noteOnsInLastBlock();
            finishBlock();
        }
        return noteOns;
    }

private:
    std::unique_ptr<juce::AudioProcessor> processor;
    ov::render::TransportPlayHead transport;
    double ppq = 0.0;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
    const double quartersPerBlock;
};

} // namespace ov::bench

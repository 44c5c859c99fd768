#pragma once

#include "render/TransportPlayHead.h"
#include "plugin/OrvikProcessor.h"

#include <cmath>

namespace ov::test
{

// Plays an OrvikProcessor the way a host does: blocks of `blockSize` samples at 48 kHz with a running or
// stopped transport whose position advances with the samples played. The MIDI written is only counted.
class ProcessorTransport
{
public:
    explicit ProcessorTransport (OrvikProcessor& p, double tempo = 120.0, int blockSize = 512)
        : processor (p), bpm (tempo), maxBlock (blockSize)
    {
        processor.prepareToPlay (sampleRate, maxBlock);
        processor.setPlayHead (&playHead);
    }

    ~ProcessorTransport() { processor.setPlayHead (nullptr); }

    // Plays on from the current position for `quarters` quarter notes.
    void playQuarters (double quarters)
    {
        for (auto remaining = (juce::int64) std::llround (quarters * samplesPerQuarter()); remaining > 0;)
        {
            const auto n = (int) juce::jmin ((juce::int64) maxBlock, remaining);
            runBlock (n, true);
            remaining -= n;
        }
    }

    // One stopped block: the engine ends its notes and the heads leave the score.
    void stop() { runBlock (maxBlock, false); }

    double position() const { return ppq; }

    // Note-ons written since the transport was made.
    int noteOns = 0;

private:
    double samplesPerQuarter() const { return sampleRate * 60.0 / bpm; }

    void runBlock (int numSamples, bool playing)
    {
        playHead.set (playing, bpm, 4, 4, ppq);
        juce::AudioBuffer<float> audio (2, numSamples);
        juce::MidiBuffer midi;
        processor.processBlock (audio, midi);

        for (const auto event : midi)
            noteOns += event.getMessage().isNoteOn() ? 1 : 0;

        if (playing)
            ppq += numSamples / samplesPerQuarter();
    }

    static constexpr double sampleRate = 48000.0;
    OrvikProcessor& processor;
    ov::render::TransportPlayHead playHead;
    double bpm;
    int maxBlock;
    double ppq = 0.0;
};

} // namespace ov::test

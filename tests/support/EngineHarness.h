#pragma once

#include "MidiEvent.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ov::test
{

// A simulated host transport: block size, sample rate, tempo, bar length, start position and an
// optional loop (active when loopEnd > loopStart).
struct Transport
{
    double sampleRate = 48000.0;
    int blockSize = 512;
    double bpm = 120.0;
    double ppqPerBar = 4.0;
    double startPpq = 0.0;
    double loopStart = 0.0;
    double loopEnd = 0.0;
};

// Drives one ov::Engine the way a host drives the plug-in: blocks of `blockSize` samples, each with the
// transport's position, and the output of every block collected at absolute sample positions
// (samples rendered before the block + the event's offset in it).
class EngineHarness
{
public:
    explicit EngineHarness (Transport t = {}) : transport (t), anchorPpq (t.startPpq)
    {
        engine.prepare (transport.sampleRate);
    }

    ov::Score score;
    ov::EngineParams params;
    ov::Engine engine;
    Transport transport;

    int64_t samplesRendered = 0;  // samples before the next block
    MidiEvents events;            // everything the engine wrote so far

    double samplesPerQuarter() const { return transport.sampleRate * 60.0 / transport.bpm; }

    // Host position of the next block: counted from the last start, jump or loop wrap, so that long runs
    // do not gather rounding error.
    double position() const { return anchorPpq + (double) samplesSinceAnchor / samplesPerQuarter(); }

    // Samples from the start of the run to `quarters` quarter notes after it.
    int64_t sampleAt (double quarters) const { return (int64_t) std::llround (quarters * samplesPerQuarter()); }

    // Queues a note-on into the plug-in's MIDI input at an absolute sample (channel 1 unless given).
    void sendNoteOn (int64_t sample, int note, int velocity, int channel = 1)
    {
        input.push_back ({ sample, 0x90 | ((channel - 1) & 15), note, velocity });
    }

    void sendNoteOff (int64_t sample, int note, int channel = 1)
    {
        input.push_back ({ sample, 0x80 | ((channel - 1) & 15), note, 0 });
    }

    // Plays `numSamples` samples in blocks of blockSize (the last one may be shorter).
    void play (int64_t numSamples)
    {
        for (int64_t done = 0; done < numSamples;)
        {
            const int n = (int) std::min<int64_t> (transport.blockSize, numSamples - done);
            runTransportBlock (n, true);
            done += n;
        }
    }

    void playQuarters (double quarters) { play (sampleAt (quarters)); }

    // Plays until the host position reaches `target` (no loop in between).
    void playUntil (double target) { play (sampleAt (target - position())); }

    // Stopped blocks: the host transport is not running.
    void idle (int64_t numSamples)
    {
        for (int64_t done = 0; done < numSamples;)
        {
            const int n = (int) std::min<int64_t> (transport.blockSize, numSamples - done);
            runTransportBlock (n, false);
            done += n;
        }
    }

    // The first stopped block after playing.
    void stop() { idle (transport.blockSize); }

    // The host jumps: the next block starts at `position`.
    void jumpTo (double newPosition) { reanchor (newPosition); }

    // One block with an explicit host position (for hosts that report odd values).
    void runBlock (int numSamples, const HostPosition& host)
    {
        fillInput (numSamples);
        engine.process (numSamples, host, params, score, midi);
        collect();
        samplesRendered += numSamples;
    }

    MidiEvents eventsSince (int64_t sample) const
    {
        return eventsWhere (events, [sample] (const MidiEvent& e) { return e.sample >= sample; });
    }

private:
    double anchorPpq;
    int64_t samplesSinceAnchor = 0;
    MidiEvents input;
    juce::MidiBuffer midi;

    void reanchor (double newPosition)
    {
        anchorPpq = newPosition;
        samplesSinceAnchor = 0;
    }

    void runTransportBlock (int numSamples, bool playing)
    {
        HostPosition host;
        host.bpm = transport.bpm;
        host.ppqPerBar = transport.ppqPerBar;
        host.ppqPosition = position();
        host.isPlaying = playing;
        runBlock (numSamples, host);

        if (playing)
            advance (numSamples);
    }

    void advance (int numSamples)
    {
        samplesSinceAnchor += numSamples;
        const double p = position();
        if (transport.loopEnd > transport.loopStart && p >= transport.loopEnd)
            reanchor (transport.loopStart + (p - transport.loopEnd));
    }

    void fillInput (int numSamples)
    {
        midi.clear();
        for (const auto& e : input)
            if (e.sample >= samplesRendered && e.sample < samplesRendered + numSamples)
                midi.addEvent (juce::MidiMessage ((juce::uint8) e.status, (juce::uint8) e.data1, (juce::uint8) e.data2),
                               (int) (e.sample - samplesRendered));
    }

    void collect()
    {
        for (const auto metadata : midi)
        {
            const auto* data = metadata.data;
            events.push_back ({ samplesRendered + metadata.samplePosition, data[0],
                                metadata.numBytes > 1 ? data[1] : 0, metadata.numBytes > 2 ? data[2] : 0 });
        }
    }
};

} // namespace ov::test

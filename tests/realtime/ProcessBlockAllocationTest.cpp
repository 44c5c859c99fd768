#include "AllocationCounter.h"
#include "ProcessorTestAccess.h"
#include "ProcessorSettings.h"
#include "render/TransportPlayHead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace
{

using ov::test::HeapActivity;
using ov::test::ScopedHeapWatch;

constexpr double sampleRate = 48000.0;
constexpr int maxBlockSize = 2048;

// A host transport that the test moves by hand, reported through the play head before every block.
struct TestTransport
{
    double bpm = 120.0;
    double ppq = 0.0;
    bool playing = true;
    bool reportsPosition = true;
    int numerator = 4;
    int denominator = 4;

    void reportTo (ov::render::TransportPlayHead& playHead) const
    {
        playHead.set (playing, bpm, numerator, denominator, ppq);
        if (! reportsPosition)
            playHead.position().setPpqPosition (juce::nullopt);
    }
};

// Drives one processor like a host: the same audio and MIDI buffers for every block (the MIDI buffer starts
// empty, so the engine's own reserve is what keeps it from growing), the play head moved after every
// playing block, heap activity counted only inside processBlock.
class Host
{
public:
    Host()
    {
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (sampleRate, maxBlockSize);
    }

    void set (const juce::String& id, float value) { EXPECT_TRUE (ov::test::setParameter (processor, id, value)) << id; }
    void setEveryHead (const char* suffix, float value) { ov::test::setEveryHead (processor, suffix, value); }

    // Runs `blocks` blocks of `blockSize` samples; `beforeBlock` may change the transport or queue input,
    // `automation` runs inside the watched window just before processBlock, as a host applies its
    // automation in the same audio callback.
    HeapActivity run (int blocks, int blockSize, const std::function<void (int)>& beforeBlock = {},
                      const std::function<void (int)>& automation = {})
    {
        HeapActivity total;
        for (int b = 0; b < blocks; ++b)
        {
            midi.clear();
            if (beforeBlock)
                beforeBlock (b);
            transport.reportTo (playHead);
            const auto seen = processOneBlock (blockSize, automation ? [&] { automation (b); } : std::function<void()> {});
            total.allocations += seen.allocations;
            total.frees += seen.frees;
            countNoteOns();
            if (transport.playing)
                transport.ppq += blockSize / (sampleRate * 60.0 / transport.bpm);
        }
        return total;
    }

    void queueNoteOn (int note) { midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0); }

    OrvikProcessor processor;
    TestTransport transport;
    ov::render::TransportPlayHead playHead;
    int noteOnsSeen = 0;
    juce::uint16 noteOnChannels = 0; // bit 0: a note-on on channel 1 was seen

private:
    juce::AudioBuffer<float> audio { 2, maxBlockSize };
    juce::MidiBuffer midi;

    HeapActivity processOneBlock (int blockSize, const std::function<void()>& automation)
    {
        audio.setSize (2, blockSize, false, false, true);
        ScopedHeapWatch watch;
        if (automation)
            automation();
        processor.processBlock (audio, midi);
        return watch.activity();
    }

    void countNoteOns()
    {
        for (const auto metadata : midi)
        {
            const auto m = metadata.getMessage();
            if (m.isNoteOn())
            {
                ++noteOnsSeen;
                noteOnChannels = (juce::uint16) (noteOnChannels | 1 << (m.getChannel() - 1));
            }
        }
    }
};

struct Phase
{
    const char* what;
    int blocks;
    int blockSize;
    std::function<void (Host&)> setUp;
    std::function<void (Host&, int)> beforeBlock;
    std::function<void (Host&, int)> automation = {};
};

// Sets a parameter the way a plug-in wrapper applies host automation: through the parameter object it
// holds, normalised, notifying the host.
void automate (Host& h, int parameterIndex, float normalised)
{
    h.processor.getParameters()[parameterIndex]->setValueNotifyingHost (normalised);
}

TEST (RealTime, ProcessBlockNeverTouchesTheHeapAfterWarmUp)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    Host host;
    ov::test::useHeaviestSettings (host.processor);
    host.run (4, 512); // warm-up: first blocks may settle lazily built state

    const Phase phases[] = {
        { "ratchets, glide off, 64-sample blocks", 1500, 64, [] (Host& h) { h.set ("glide", 0.0f); }, {} },
        { "ratchets, glide off, 512-sample blocks", 300, 512, {}, {} },
        { "glide on", 600, 256, [] (Host& h) { h.set ("glide", 0.6f); }, {} },
        { "swing and full gate", 400, 128, [] (Host& h) { h.set ("glide", 0.0f); h.set ("swing", 1.0f); h.set ("gate", 1.0f); }, {} },
        { "KEYS notes arriving", 400, 128, [] (Host& h) { h.set ("keys", 1); },
          [] (Host& h, int b) { if (b % 3 == 0) h.queueNoteOn (36 + b % 60); } },
        { "song chain", 600, 512,
          [] (Host& h) {
              h.set ("song", 1);
              for (int slot = 0; slot < ov::numSongSlots; ++slot)
              {
                  ProcessorTestAccess::score (h.processor).songBars[(size_t) slot].store (1 + slot % 2);
                  ProcessorTestAccess::score (h.processor).songShift[(size_t) slot].store (slot * 3 - 10);
              }
          },
          {} },
        { "next-bar shift changes in 7/8", 600, 512,
          [] (Host& h) { h.set ("shiftAt", 1); h.transport.numerator = 7; h.transport.denominator = 8; },
          [] (Host& h, int b) { if (b % 50 == 0) h.set ("shift", (float) (b % 7 - 3)); } },
        { "host loop back to the start every 40 blocks", 400, 512, {},
          [] (Host& h, int b) { if (b % 40 == 0) h.transport.ppq = 0.0; } },
        { "jumps forward", 200, 512, {}, [] (Host& h, int b) { if (b % 25 == 0) h.transport.ppq += 37.3; } },
        { "stop and start", 400, 512, {}, [] (Host& h, int b) { h.transport.playing = (b / 10) % 2 == 0; } },
        { "tempo without position", 100, 512, [] (Host& h) { h.transport.playing = true; h.transport.reportsPosition = false; }, {} },
        { "one-sample blocks", 3000, 1, [] (Host& h) { h.transport.reportsPosition = true; }, {} },
        { "largest blocks", 50, maxBlockSize, {}, {} },
        { "empty blocks", 50, 0, {}, {} },
        { "heads switched off and on", 400, 512, {},
          [] (Host& h, int b) { if (b % 20 == 0) h.set (ov::headParamId (b / 20 % 4, "on"), (float) ((b / 80) % 2)); } },
        { "fast tempo", 400, 64, [] (Host& h) { h.transport.bpm = 300.0; h.setEveryHead ("on", 1); }, {} },
        { "host automation of every parameter on the audio thread", 740, 64, {}, {},
          [] (Host& h, int b) { automate (h, b % ov::numParameters, (float) (b % 11) / 10.0f); } },
        { "four heads on four channels, ratchets", 1500, 64,
          [] (Host& h) {
              ov::test::useHeaviestSettings (h.processor);
              ov::test::useFourChannels (h.processor);
              h.transport.bpm = 120.0;
          },
          {} },
        { "four channels, glide on", 600, 256, [] (Host& h) { h.set ("glide", 0.6f); }, {} },
        { "four channels, stop and start", 400, 512, [] (Host& h) { h.set ("glide", 0.0f); },
          [] (Host& h, int b) { h.transport.playing = (b / 10) % 2 == 0; } },
        { "heads moved between channels as they play, on the audio thread", 800, 64,
          [] (Host& h) { h.transport.playing = true; },
          {},
          [] (Host& h, int b) {
              // The channels follow the first parameters in host order; channel n is (n - 1) / 15 normalised.
              if (b % 5 == 0)
                  automate (h, ov::numFirstParameters + b / 5 % ov::numHeads, (float) (b * 7 % 16) / 15.0f);
          } },
    };

    for (const auto& phase : phases)
    {
        if (phase.setUp)
            phase.setUp (host);
        const int noteOnsBefore = host.noteOnsSeen;
        const auto seen = host.run (
            phase.blocks, phase.blockSize,
            [&] (int b) {
                if (phase.beforeBlock)
                    phase.beforeBlock (host, b);
            },
            phase.automation ? [&] (int b) { phase.automation (host, b); } : std::function<void (int)> {});
        EXPECT_EQ (seen.allocations, 0) << phase.what;
        EXPECT_EQ (seen.frees, 0) << phase.what;
        if (phase.blockSize > 0 && host.transport.reportsPosition)
            EXPECT_GT (host.noteOnsSeen, noteOnsBefore) << phase.what << ": the phase must actually play";
    }

    EXPECT_EQ (host.noteOnChannels & 0x000f, 0x000f) << "the heads played on four channels";
}

// The 64-bit entry point runs the same engine; it must not touch the heap either.
TEST (RealTime, DoublePrecisionProcessBlockNeverTouchesTheHeap)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    OrvikProcessor processor;
    TestTransport transport;
    ov::render::TransportPlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.setProcessingPrecision (juce::AudioProcessor::doublePrecision);
    processor.prepareToPlay (sampleRate, maxBlockSize);
    ov::test::useHeaviestSettings (processor);

    juce::AudioBuffer<double> audio (2, 256);
    juce::MidiBuffer midi;
    HeapActivity total;
    int noteOns = 0;
    for (int b = 0; b < 800; ++b)
    {
        midi.clear();
        transport.reportTo (playHead);
        {
            ScopedHeapWatch watch;
            processor.processBlock (audio, midi);
            if (b >= 4)
            {
                total.allocations += watch.activity().allocations;
                total.frees += watch.activity().frees;
            }
        }
        for (const auto metadata : midi)
            noteOns += metadata.getMessage().isNoteOn() ? 1 : 0;
        transport.ppq += 256 / (sampleRate * 60.0 / transport.bpm);
    }
    processor.setPlayHead (nullptr);

    EXPECT_EQ (total.allocations, 0);
    EXPECT_EQ (total.frees, 0);
    EXPECT_GT (noteOns, 1000);
}

// What one run of long blocks did inside processBlock, and how busy its busiest block was.
struct LongBlockRun
{
    HeapActivity heap;
    int noteOns = 0;
    int mostMessagesInABlock = 0;
};

// A processor prepared for blocks of up to 8192 samples at the heaviest settings, driven as the VST3
// wrapper drives it: one MIDI buffer kept across blocks, given 2048 bytes after prepareToPlay and cleared
// before every block. A few short blocks first (not counted) settle whatever is built lazily.
template <typename Sample>
LongBlockRun runLongBlocks (int blockSize, double bpm, bool fourChannels)
{
    constexpr int largestBlock = 8192;
    constexpr int warmUpBlocks = 4;
    constexpr int warmUpSize = 512;
    constexpr int countedBlocks = 40;

    OrvikProcessor processor;
    TestTransport transport;
    transport.bpm = bpm;
    ov::render::TransportPlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.setProcessingPrecision (std::is_same_v<Sample, double> ? juce::AudioProcessor::doublePrecision
                                                                     : juce::AudioProcessor::singlePrecision);
    processor.prepareToPlay (sampleRate, largestBlock);
    ov::test::useHeaviestSettings (processor);
    if (fourChannels)
        ov::test::useFourChannels (processor);

    juce::AudioBuffer<Sample> audio (2, largestBlock);
    juce::MidiBuffer midi;
    midi.ensureSize (2048);

    LongBlockRun run;
    for (int b = 0; b < warmUpBlocks + countedBlocks; ++b)
    {
        const int size = b < warmUpBlocks ? warmUpSize : blockSize;
        audio.setSize (2, size, false, false, true);
        midi.clear();
        transport.reportTo (playHead);
        {
            ScopedHeapWatch watch;
            processor.processBlock (audio, midi);
            if (b >= warmUpBlocks)
            {
                run.heap.allocations += watch.activity().allocations;
                run.heap.frees += watch.activity().frees;
            }
        }
        run.mostMessagesInABlock = std::max (run.mostMessagesInABlock, midi.getNumEvents());
        for (const auto metadata : midi)
            run.noteOns += metadata.getMessage().isNoteOn() ? 1 : 0;
        transport.ppq += size / (sampleRate * 60.0 / bpm);
    }
    processor.setPlayHead (nullptr);
    return run;
}

// Long blocks at fast tempos hold more messages than a host's buffer usually has room for (2048 bytes,
// 227 messages); the room must have been made before the audio thread needs it.
TEST (RealTime, LongBlocksAtFastTemposNeverTouchTheHeapInEitherPrecision)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    constexpr int messagesIn2048Bytes = 2048 / 9;

    for (const int blockSize : { 4096, 8192 })
        for (const double bpm : { 300.0, 999.0 })
            for (const bool doublePrecision : { false, true })
                for (const bool fourChannels : { false, true })
                {
                    const auto run = doublePrecision ? runLongBlocks<double> (blockSize, bpm, fourChannels)
                                                     : runLongBlocks<float> (blockSize, bpm, fourChannels);
                    const auto what = std::to_string (blockSize) + " samples at " + std::to_string ((int) bpm) + " bpm, "
                                      + (doublePrecision ? "double" : "float") + (fourChannels ? ", four channels" : ", one channel");
                    EXPECT_EQ (run.heap.allocations, 0) << what;
                    EXPECT_EQ (run.heap.frees, 0) << what;
                    EXPECT_GT (run.mostMessagesInABlock, messagesIn2048Bytes) << what << ": the blocks must be that busy";
                    EXPECT_GT (run.noteOns, 40 * run.mostMessagesInABlock / 4) << what << ": every block must play";
                }
}

} // namespace

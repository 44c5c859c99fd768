// Cost of OrvikProcessor::processBlock at the heaviest settings: four heads at "4x", rate "1/32", every
// step ratcheted four times, 48 kHz, 120 bpm, transport playing. Reported per block and as a share of
// the block's real-time budget (its duration).
#include "ProcessorSettings.h"
#include "TransportPlayHead.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{

constexpr double sampleRate = 48000.0;
constexpr double bpm = 120.0;

// Runs one simulated host: blocks of `blockSize` samples with the transport moving on after each.
struct BenchHost
{
    explicit BenchHost (int blockSize) : audio (2, blockSize), quartersPerBlock (blockSize / (sampleRate * 60.0 / bpm))
    {
        transport.set (true, bpm, 4, 4, ppq);
        processor.setPlayHead (&transport);
        ov::test::useHeaviestSettings (processor);
        processor.prepareToPlay (sampleRate, blockSize);
        midi.ensureSize (4096);
    }

    void processBlock()
    {
        midi.clear();
        processor.processBlock (audio, midi);
        ppq += quartersPerBlock;
        transport.set (true, bpm, 4, 4, ppq);
    }

    int noteOnsInLastBlock() const
    {
        int count = 0;
        for (const auto metadata : midi)
            count += metadata.getMessage().isNoteOn() ? 1 : 0;
        return count;
    }

    OrvikProcessor processor;
    ov::render::TransportPlayHead transport;
    double ppq = 0.0;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
    const double quartersPerBlock;
};

// Each iteration times a batch of blocks with the steady clock; the counters are per block.
void processBlockAtHeaviestSettings (benchmark::State& state)
{
    constexpr int blocksPerBatch = 256;
    const int blockSize = (int) state.range (0);
    const double blockNanoseconds = blockSize / sampleRate * 1.0e9;
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    BenchHost host (blockSize);

    double totalNanoseconds = 0.0;
    int64_t blocks = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int b = 0; b < blocksPerBatch; ++b)
            host.processBlock();
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime (elapsed.count() * 1.0e-9);
        totalNanoseconds += elapsed.count();
        blocks += blocksPerBatch;
    }

    // One untimed second of playing, to show the settings really are busy.
    int noteOns = 0;
    for (int b = 0; b * blockSize < (int) sampleRate; ++b)
    {
        host.processBlock();
        noteOns += host.noteOnsInLastBlock();
    }

    const double nanosecondsPerBlock = totalNanoseconds / (double) blocks;
    state.counters["ns_per_block"] = nanosecondsPerBlock;
    state.counters["budget_percent"] = 100.0 * nanosecondsPerBlock / blockNanoseconds;
    state.counters["note_ons_per_second"] = noteOns;
}

} // namespace

BENCHMARK (processBlockAtHeaviestSettings)->Arg (64)->Arg (512)->UseManualTime()->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();

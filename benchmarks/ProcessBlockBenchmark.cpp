// Cost of OrvikProcessor::processBlock at the heaviest settings: four heads at "4x", rate "1/32", every
// step ratcheted four times, 48 kHz, 120 bpm, transport playing. Reported per block and as a share of
// the block's real-time budget (its duration).
#include "engine/Names.h"
#include "engine/Score.h"
#include "plugin/OrvikProcessor.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr double sampleRate = 48000.0;
constexpr double bpm = 120.0;

struct PlayingTransport : juce::AudioPlayHead
{
    double ppq = 0.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setIsPlaying (true);
        info.setTimeSignature (TimeSignature { 4, 4 });
        return info;
    }
};

void setParameter (OrvikProcessor& processor, const juce::String& id, float value)
{
    if (auto* parameter = processor.parameters.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void useHeaviestSettings (OrvikProcessor& processor)
{
    setParameter (processor, "rate", 5); // "1/32"
    setParameter (processor, "steps", 16);
    setParameter (processor, "glide", 0.0f);
    for (int head = 0; head < 4; ++head)
    {
        setParameter (processor, ov::headParamId (head, "on"), 1);
        setParameter (processor, ov::headParamId (head, "speed"), 6); // "4x"
        setParameter (processor, ov::headParamId (head, "chance"), 1.0f);
    }
    for (int step = 0; step < ov::numSteps; ++step)
    {
        processor.score.degree[(size_t) step].store (step % 15);
        processor.score.stepOn[(size_t) step].store (true);
        processor.score.layer[ov::layerChance][(size_t) step].store (1.0f);
        processor.score.layer[ov::layerRatchet][(size_t) step].store (1.0f);
    }
}

void processBlockAtHeaviestSettings (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    OrvikProcessor processor;
    PlayingTransport transport;
    processor.setPlayHead (&transport);
    useHeaviestSettings (processor);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    const double quartersPerBlock = blockSize / (sampleRate * 60.0 / bpm);
    const double blockSeconds = blockSize / sampleRate;
    int64_t noteOns = 0;

    for (auto _ : state)
    {
        midi.clear();
        processor.processBlock (audio, midi);
        transport.ppq += quartersPerBlock;
        for (const auto metadata : midi)
            noteOns += metadata.getMessage().isNoteOn() ? 1 : 0;
    }

    using Counter = benchmark::Counter;
    state.counters["ns_per_block"] = Counter (1.0e-9, Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["budget_%"] = Counter (blockSeconds / 100.0, Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["note_ons_per_s"] = Counter ((double) noteOns / (blockSeconds * (double) state.iterations()));
}

} // namespace

BENCHMARK (processBlockAtHeaviestSettings)->Arg (64)->Arg (512)->Unit (benchmark::kNanosecond);

BENCHMARK_MAIN();

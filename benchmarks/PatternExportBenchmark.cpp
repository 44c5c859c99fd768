// orvik_pattern_bench: what a drag out of the score display costs on the message thread: the live
// processor's state read, an offline processor made and set to it, the pattern rendered and written as
// a MIDI file. Arguments: bars (the song chain's length; 4 is SONG off) and the host tempo.
#include "plugin/OrvikProcessor.h"
#include "render/PatternExport.h"

#include <benchmark/benchmark.h>

namespace
{
void setChain (OrvikProcessor& processor, int bars)
{
    if (bars <= 4)
        return;

    processor.findParameter (ov::paramIds::song)->setValueNotifyingHost (1.0f);
    for (int slot = 0; slot < ov::numSongSlots; ++slot)
    {
        const int slotBars = juce::jlimit (0, ov::maxSongBars, bars - slot * ov::maxSongBars);
        processor.setSongSlotBars (slot, slotBars, "bench");
    }
}

void BM_PatternDragRender (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const int bars = (int) state.range (0);
    OrvikProcessor live;
    live.applyPreset (7);
    setChain (live, bars);

    auto source = ov::render::patternSourceOf (live);
    source.bpm = (double) state.range (1);
    const auto file = juce::File::createTempFile (".mid");

    for (auto _ : state)
    {
        source = ov::render::patternSourceOf (live);
        source.bpm = (double) state.range (1);
        if (! ov::render::exportPattern (source, file))
            state.SkipWithError ("could not write the file");
    }

    state.counters["bars"] = ov::render::patternOptions (source, live).bars;
    state.counters["file_bytes"] = (double) file.getSize();
    file.deleteFile();
}
} // namespace

BENCHMARK (BM_PatternDragRender)
    ->Args ({ 4, 120 })
    ->Args ({ 64, 120 })
    ->Args ({ 128, 120 })
    ->Args ({ 128, 40 })
    ->Unit (benchmark::kMillisecond)
    ->Iterations (20);

BENCHMARK_MAIN();

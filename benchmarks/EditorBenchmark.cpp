// Cost of the front panel on JUCE's software renderer: opening the editor at scale 1.0 (construction
// and the first full paint), and one timer tick with the repaints it causes at scales 0.6, 1.0 and
// 1.5, while the sequencer runs and while its transport stands still.
#include "RepaintRecorder.h"
#include "render/TransportPlayHead.h"

#include "plugin/OrvikProcessor.h"
#include "ui/OrvikEditor.h"
#include "ui/art/ArtworkPreparation.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace
{
/** CPU time of the calling thread: unlike wall time, it does not grow with other work on the machine. */
double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

/** A processor on program 7 driven by a host transport at 120 bpm, 33 ms of audio per tick; a
    stopped transport stands at the position reached. */
struct RunningSequencer
{
    explicit RunningSequencer (bool isPlaying = true)
    {
        processor.applyPreset (7);
        processor.prepareToPlay (sampleRate, blockSize);
        processor.setPlayHead (&playHead);
        playFor (4.0);
        playing = isPlaying;
        playFor (quartersPerTick);
    }

    ~RunningSequencer() { processor.setPlayHead (nullptr); }

    void playFor (double quarters)
    {
        for (auto q = 0.0; q < quarters; q += quartersPerBlock)
        {
            playHead.set (playing, 120.0, 4, 4, ppq);
            midi.clear();
            processor.processBlock (audio, midi);
            ppq += playing ? quartersPerBlock : 0.0;
        }
    }

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;
    static constexpr double quartersPerBlock = blockSize * 2.0 / sampleRate; // 120 bpm
    static constexpr double quartersPerTick = 0.033 * 2.0;

    OrvikProcessor processor;
    ov::render::TransportPlayHead playHead;
    juce::AudioBuffer<float> audio { 2, blockSize };
    juce::MidiBuffer midi;
    double ppq = 0.0;
    bool playing = true;
};

/** Constructs the editor at the design size and paints all of it once; returns the seconds taken. */
double openAndPaint (OrvikProcessor& processor)
{
    const auto start = std::chrono::steady_clock::now();
    auto editor = std::make_unique<OrvikEditor> (processor);
    editor->setSize (1360, 920); // the design size, whatever screen the benchmark runs on
    juce::Image window (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    {
        juce::Graphics g (window);
        editor->paintEntireComponent (g, true);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    editor.reset();
    return std::chrono::duration<double> (elapsed).count();
}

// The first editor of a process: images decoded, artwork drawn, everything made from scratch
// (JUCE is started afresh for every run, which empties its image cache and the panel's shared art).
void BM_OpenEditorFirstInProcess (benchmark::State& state)
{
    for (auto _ : state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        RunningSequencer sequencer;
        state.SetIterationTime (openAndPaint (sequencer.processor));
    }
}

// The first editor of a plug-in instance in a host: the instance made the artwork in the background
// when it was created, and the musician opens the editor afterwards.
void BM_OpenEditorFirstAfterPreparation (benchmark::State& state)
{
    for (auto _ : state)
    {
        juce::ScopedJuceInitialiser_GUI gui;
        RunningSequencer sequencer;
        const auto preparation = ov::ui::ArtworkPreparation::start();
        ov::ui::ArtworkPreparation::waitForAnyUnderWay();
        state.SetIterationTime (openAndPaint (sequencer.processor));
    }
}

// Opening it again later: what a host pays each time the user shows the editor again. JUCE's image
// cache lets go of decoded images a few seconds after their last user is gone; here that happens
// between every two openings.
void BM_OpenEditorAgain (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    RunningSequencer sequencer;
    openAndPaint (sequencer.processor);

    for (auto _ : state)
    {
        juce::ImageCache::releaseUnusedImages();
        state.SetIterationTime (openAndPaint (sequencer.processor));
    }
}

// One tick at scale range(0) / 10, with the transport playing (range(1) = 1) or stopped (0); the
// pointer rests outside the editor. Timed in the thread's CPU time, after ten ticks that let the
// opening's flashes fade.
void BM_TickWithRepaints (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    RunningSequencer sequencer (state.range (1) != 0);
    OrvikEditor editor (sequencer.processor);
    const auto scale = (double) state.range (0) / 10.0;
    editor.setSize (juce::roundToInt (1360 * scale), juce::roundToInt (920 * scale));
    editor.getPanel().setPointerSource ([] { return ov::ui::help::Pointer {}; });
    editor.setVisible (true); // repaints reach the window only from a visible editor
    juce::Image window (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    auto* dirty = new ov::test::RepaintRecorder();
    editor.setCachedComponentImage (dirty);
    dirty->paintInto (editor, window);

    for (int tick = 0; tick < 10; ++tick)
    {
        sequencer.playFor (RunningSequencer::quartersPerTick);
        editor.getPanel().tick();
        dirty->paintInto (editor, window);
    }

    double repaintedPixels = 0;

    for (auto _ : state)
    {
        sequencer.playFor (RunningSequencer::quartersPerTick);

        const auto start = threadCpuSeconds();
        editor.getPanel().tick();
        repaintedPixels += dirty->pixels();
        dirty->paintInto (editor, window);
        state.SetIterationTime (threadCpuSeconds() - start);
    }

    state.counters["repainted_px"] = benchmark::Counter (repaintedPixels / (double) state.iterations());
}
} // namespace

BENCHMARK (BM_OpenEditorFirstInProcess)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (BM_OpenEditorFirstAfterPreparation)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (BM_OpenEditorAgain)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (20);
BENCHMARK (BM_TickWithRepaints)
    ->ArgNames ({ "scale_x10", "playing" })
    ->ArgsProduct ({ { 6, 10, 15 }, { 1, 0 } })
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond)
    ->Iterations (300);

BENCHMARK_MAIN();

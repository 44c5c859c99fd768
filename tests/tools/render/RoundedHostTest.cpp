// Hosts that report their musical position rounded to their own tick, and hosts that start with a
// latency pre-roll, played through orvik-render's simulated transport: the notes must be those of an
// exact host, each within one host tick, none doubled, none missing, none cut short.
#include "NoteList.h"
#include "ProcessorTestAccess.h"
#include "ProcessorSettings.h"
#include "render/RenderOptions.h"
#include "render/RenderSession.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace ov::test;

// Swing and a mix of one to four ratchet hits per step, or swing and glide.
enum class Shape
{
    ratchets,
    glide
};

const char* nameOf (Shape shape) { return shape == Shape::ratchets ? "ratchets" : "glide"; }

void shapeScore (OrvikProcessor& processor, Shape shape)
{
    setParameterOrFail (processor, "swing", 0.6f);
    setEveryHead (processor, "on", 1);
    if (shape == Shape::glide)
    {
        setParameterOrFail (processor, "glide", 0.4f);
        return;
    }
    setParameterOrFail (processor, "glide", 0.0f);
    for (int step = 0; step < ov::numSteps; ++step)
        ProcessorTestAccess::score (processor).layer[ov::layerRatchet][(size_t) step].store ((float) (step % 4) / 3.0f);
}

MidiEvents toMidiEvents (const std::vector<ov::render::RenderedEvent>& rendered)
{
    MidiEvents events;
    for (const auto& e : rendered)
        events.push_back ({ e.sample, e.status, e.data1, e.data2 });
    return events;
}

std::vector<Note> renderNotes (ov::render::RenderOptions options, Shape shape)
{
    OrvikProcessor processor;
    EXPECT_TRUE (ov::render::configureProcessor (processor, options).isEmpty());
    shapeScore (processor, shape);
    return notesFrom (toMidiEvents (ov::render::renderTransport (processor, options)));
}

ov::render::RenderOptions optionsFor (double bpm, int blockSize, double beats)
{
    ov::render::RenderOptions options;
    options.program = 0;
    options.bpm = bpm;
    options.blockSize = blockSize;
    options.beats = beats;
    return options;
}

// One host tick in samples, plus the sample that placing a note's ends on whole samples can add.
int64_t oneTick (const ov::render::RenderOptions& options, int resolution)
{
    return (int64_t) std::ceil (options.sampleRate * 60.0 / options.bpm / resolution) + 1;
}

// Notes that begin in the last tick of a run may fall either side of its end on a rounding host.
std::vector<Note> startingBefore (const std::vector<Note>& notes, int64_t end)
{
    std::vector<Note> kept;
    for (const auto& n : notes)
        if (n.onset < end)
            kept.push_back (n);
    return kept;
}

void expectSameNotesWithinATick (const std::vector<Note>& exact, const std::vector<Note>& rounded, int64_t tick,
                                 int64_t end, const std::string& what)
{
    const auto comparison = compareNotes (startingBefore (exact, end - tick), startingBefore (rounded, end - tick), tick);
    EXPECT_TRUE (comparison.missing.empty()) << what << ": missing e.g. " << comparison.missing.front();
    EXPECT_TRUE (comparison.extra.empty()) << what << ": doubled or extra e.g. " << comparison.extra.front();
    EXPECT_LE (comparison.maxOnsetError, tick) << what;
    EXPECT_LE (comparison.maxLengthError, tick) << what;
    EXPECT_GT (comparison.matched, 40) << what;
}

TEST (RoundedHost, NotesMatchTheExactHostWithinOneTick)
{
    for (const int resolution : { 1920, 960, 480 })
        for (const double bpm : { 97.0, 120.0, 174.0 })
            for (const int blockSize : { 64, 128, 256, 1024, 77, 333 })
                for (const auto shape : { Shape::ratchets, Shape::glide })
                {
                    auto options = optionsFor (bpm, blockSize, 16.0);
                    const auto exact = renderNotes (options, shape);
                    options.ppqResolution = resolution;
                    const auto rounded = renderNotes (options, shape);

                    const auto what = "1/" + std::to_string (resolution) + " at " + std::to_string ((int) bpm)
                                      + " bpm, block " + std::to_string (blockSize) + ", " + nameOf (shape);
                    expectSameNotesWithinATick (exact, rounded, oneTick (options, resolution),
                                                ov::render::lengthInSamples (options), what);
                }
}

TEST (RoundedHost, LoopsOfAnyLengthAreStillDetected)
{
    // After each wrap the steps from the loop start play again; if the wrap were taken for rounding,
    // the heads would wait for grid points they have already played and the repeats would be missing.
    // Blocks of 200 samples end exactly at every loop end here, so the exact host starts each pass on
    // the loop start too and the two runs can be compared note for note.
    const struct
    {
        double start, end;
    } loops[] = { { 0.0, 4.0 }, { 2.0, 3.0 }, { 0.5, 0.75 }, { 1.0, 1.125 } };

    for (const auto& loop : loops)
        for (const int resolution : { 1920, 480 })
            for (const auto shape : { Shape::ratchets, Shape::glide })
            {
                auto options = optionsFor (120.0, 200, 12.0);
                options.loop = std::make_pair (loop.start, loop.end);
                const auto exact = renderNotes (options, shape);
                options.ppqResolution = resolution;
                const auto rounded = renderNotes (options, shape);

                const auto what = "loop " + std::to_string (loop.start) + ":" + std::to_string (loop.end) + " at 1/"
                                  + std::to_string (resolution) + ", " + nameOf (shape);
                const auto tick = oneTick (options, resolution);
                const auto comparison = compareNotes (startingBefore (exact, ov::render::lengthInSamples (options) - tick),
                                                      startingBefore (rounded, ov::render::lengthInSamples (options) - tick), tick);
                EXPECT_TRUE (comparison.missing.empty()) << what << ": missing e.g. " << comparison.missing.front();
                EXPECT_TRUE (comparison.extra.empty()) << what << ": extra e.g. " << comparison.extra.front();
                EXPECT_LE (comparison.maxLengthError, tick) << what;
            }
}

TEST (RoundedHost, AfterAPrerollStepZeroPlaysOnceOnTime)
{
    // The first host cycle is split where the start falls (e.g. 752 + 272 of 1024); the pre-roll
    // blocks already report playing, at negative positions, and their sample positions read 0.
    const struct
    {
        int preroll, blockSize;
    } cases[] = { { 752, 1024 }, { 1024, 1024 }, { 80, 128 }, { 176, 256 }, { 2000, 512 }, { 37, 64 } };

    for (const auto& c : cases)
        for (const int resolution : { 0, 1920, 480 })
        {
            const auto exact = renderNotes (optionsFor (120.0, c.blockSize, 2.0), Shape::ratchets);

            auto options = optionsFor (120.0, c.blockSize, 2.0);
            options.prerollSamples = c.preroll;
            if (resolution > 0)
                options.ppqResolution = resolution;
            // Without rounding the split first cycle can still move a note's end by one sample.
            const auto tick = resolution > 0 ? oneTick (options, resolution) : 1;
            const auto withPreroll = renderNotes (options, Shape::ratchets);

            const auto what = "pre-roll " + std::to_string (c.preroll) + " in blocks of " + std::to_string (c.blockSize)
                              + ", 1/" + std::to_string (resolution);
            const auto end = ov::render::lengthInSamples (options) - tick;
            const auto comparison = compareNotes (startingBefore (exact, end), startingBefore (withPreroll, end), tick);
            EXPECT_TRUE (comparison.missing.empty()) << what << ": missing e.g. " << comparison.missing.front();
            EXPECT_TRUE (comparison.extra.empty()) << what << ": doubled e.g. " << comparison.extra.front();
            EXPECT_LE (comparison.maxLengthError, tick) << what;

            // Program 0 sounds every head's step 0: the run's first notes, at the start.
            ASSERT_FALSE (withPreroll.empty()) << what;
            EXPECT_LE (std::llabs (withPreroll.front().onset), tick) << what << ": " << withPreroll.front();
        }
}

} // namespace

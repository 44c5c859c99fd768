#include "TortureRun.h"

#include "NoteChecker.h"
#include "NoteComparison.h"
#include "PlayHeadReport.h"

#include "ParameterLayout.h"

#include <cmath>
#include <iostream>
#include <optional>

namespace ov::torture
{

namespace
{
constexpr int largestBlock = 4096;
constexpr double sampleRates[] { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
constexpr int hostTicks[] { 1920, 960, 480 };
constexpr double coarsestTick = 1.0 / 480.0;

// One processor as a host holds it: its play head, buffers, and an ear on its output.
struct Station
{
    Station()
    {
        processor.setPlayHead (&playHead);
        midi.ensureSize (8192);
    }

    OrvikProcessor processor;
    render::TransportPlayHead playHead;
    juce::AudioBuffer<float> audio { 2, largestBlock };
    juce::MidiBuffer midi;
    NoteChecker checker { Engine::maxEventsPerBlock };
};

// What one block shows the plug-in.
struct BlockView
{
    int numSamples = 0;
    bool playing = false;
    PlayHeadReport report = PlayHeadReport::position;
    bool hasPlayHead = true;
    double bpm = 120.0;
    int numerator = 4, denominator = 4;
    double ppq = 0.0;
    std::optional<juce::int64> timeInSamples;

    bool plays() const noexcept { return playing && hasPlayHead && report == PlayHeadReport::position; }
};

// The channels the heads play on in the block to come, as the engine reads them (bit 0 for channel 1).
juce::uint16 headChannels (const OrvikProcessor& p)
{
    juce::uint16 mask = 0;
    for (int head = 0; head < numHeads; ++head)
    {
        const auto* value = p.getRawParameterValue (headParamId (head, paramIds::headChannel));
        const int channel = juce::jlimit (ranges::headChannel.minimum, ranges::headChannel.maximum, juce::roundToInt (value->load()));
        mask = (juce::uint16) (mask | 1 << (channel - 1));
    }
    return mask;
}

bool sameOutput (const juce::MidiBuffer& x, const juce::MidiBuffer& y)
{
    auto i = x.begin(), j = y.begin();
    for (; i != x.end() && j != y.end(); ++i, ++j)
    {
        const auto a = *i, b = *j;
        if (a.samplePosition != b.samplePosition || a.numBytes != b.numBytes || std::memcmp (a.data, b.data, (size_t) a.numBytes) != 0)
            return false;
    }
    return i == x.end() && j == y.end();
}

// The transport and everything else a host does, random but for the seed.
class TortureHost
{
public:
    explicit TortureHost (const TortureOptions& o) : options (o), rng (o.seed), operations (subject.processor, twin.processor, rng)
    {
        prepare (48000.0);

        // ORVIK_TORTURE_TRACE=FROM:TO prints every block that starts between those samples of the run.
        const auto range = juce::SystemStats::getEnvironmentVariable ("ORVIK_TORTURE_TRACE", {});
        if (range.contains (":"))
            traceRange = { range.upToFirstOccurrenceOf (":", false, false).getLargeIntValue(),
                           range.fromFirstOccurrenceOf (":", false, false).getLargeIntValue() };
    }

    TortureResult run()
    {
        while (failure.isEmpty() && ! enough())
        {
            const int pick = rng.nextInt (100);
            if (pick < 15)
                runStopped();
            else if (pick < 60)
                runBusy();
            else
                runCompared();
        }

        if (failure.isEmpty())
            finish();

        figures.noteOns = subject.checker.noteOnsHeard();
        figures.noteOnsBeyondChannelOne = subject.checker.noteOnsHeardBeyondChannelOne();
        figures.operations = operations.counts();
        return { failure, failure.isEmpty() ? -1 : blockIndex, figures };
    }

private:
    //==============================================================================
    // The host's transport.
    double samplesPerQuarter() const noexcept { return sampleRate * 60.0 / bpm; }

    double hostPosition (double exact) const noexcept
    {
        if (tick == 0)
            return exact;
        // A position on a tick stays on it: the floor is taken a hair above, against rounding error.
        const double scaled = exact * tick;
        return (roundToNearest ? std::round (scaled) : std::floor (scaled + 1.0e-6)) / tick;
    }

    std::optional<juce::int64> hostSampleView (juce::int64 offset = 0) const
    {
        if (! reportsSamples)
            return std::nullopt;
        return std::max<juce::int64> (0, hostSample + offset); // wrappers clamp pre-roll positions to zero
    }

    // A position to start or jump to: sometimes in the pre-roll before zero, mostly on a host tick.
    double randomPosition (bool onTick)
    {
        const double p = rng.nextInt (5) == 0 ? -8.0 * rng.nextDouble() : 3000.0 * rng.nextDouble();
        return onTick ? std::round (p / coarsestTick) * coarsestTick : p;
    }

    // A position on a host tick that a jump from here reaches as a locate, never as a run on.
    double positionAwayFromHere()
    {
        constexpr double clearOfRunOn = 0.05; // quarter notes, beyond how far a run on may step
        for (;;)
            if (const auto p = randomPosition (true); std::abs (p - exactPpq) > clearOfRunOn)
                return p;
    }

    void locate (double target)
    {
        exactPpq = target;
        hostSample = (juce::int64) std::llround (target * samplesPerQuarter());
    }

    // The transport starts at `target`; each run of it is played by a host with its own rounding of the
    // musical position (none, or to its tick) and with or without a sample position.
    void start (double target)
    {
        locate (target);
        playing = true;
        ++figures.starts;
        tick = rng.nextInt (4) == 0 ? 0 : hostTicks[rng.nextInt ((int) std::size (hostTicks))];
        roundToNearest = rng.nextInt (3) != 0;
        reportsSamples = rng.nextInt (4) != 0;
    }

    int randomBlockLength()
    {
        const int pick = rng.nextInt (100);
        if (pick < 4)
            return 0;
        if (pick < 12)
            return 1;
        if (pick < 40)
            return 2 + rng.nextInt (63);
        if (pick < 80)
            return 65 + rng.nextInt (960);
        return 1025 + rng.nextInt (largestBlock - 1024);
    }

    bool loopActive() const noexcept { return loopEnd > loopStart; }

    // Hosts split the block at the loop's end, so the next one starts exactly at the loop's start.
    int lengthUpToLoopEnd (int length) const
    {
        if (! playing || ! loopActive() || exactPpq >= loopEnd)
            return length;
        const auto toEnd = (juce::int64) std::ceil ((loopEnd - exactPpq) * samplesPerQuarter() - 1.0e-6);
        return toEnd >= 1 ? (int) std::min<juce::int64> (length, toEnd) : length;
    }

    void advance (int length)
    {
        if (! playing)
            return;
        const bool beforeLoopEnd = loopActive() && exactPpq < loopEnd;
        exactPpq += length / samplesPerQuarter();
        hostSample += length;
        if (beforeLoopEnd && exactPpq >= loopEnd - 1.0e-9)
        {
            locate (loopStart);
            ++figures.loopWraps;
            justWrapped = true;
        }
    }

    BlockView viewOf (int length, double ppq) const
    {
        BlockView v;
        v.numSamples = length;
        v.playing = playing;
        v.bpm = bpm;
        v.numerator = numerator;
        v.denominator = denominator;
        v.ppq = ppq;
        v.timeInSamples = hostSampleView();
        return v;
    }

    void prepare (double rate)
    {
        sampleRate = rate;
        subject.processor.prepareToPlay (rate, largestBlock);
        twin.processor.prepareToPlay (rate, largestBlock);
    }

    //==============================================================================
    // Running blocks and checking what comes out.
    void runOn (Station& s, const BlockView& view, juce::int64 runStart, bool withInput)
    {
        report (s.playHead, view.report, view.playing, view.bpm, view.numerator, view.denominator, view.ppq, view.timeInSamples);
        s.processor.setPlayHead (view.hasPlayHead ? &s.playHead : nullptr);
        s.audio.setSize (2, view.numSamples, false, false, true);
        s.midi.clear();

        if (withInput && view.numSamples > 0)
            for (const auto& m : pendingInput)
                s.midi.addEvent (m.bytes, 3, juce::jlimit (0, view.numSamples - 1, (int) (m.where * (float) view.numSamples)));

        s.processor.processBlock (s.audio, s.midi);
        check (s, view, runStart);
    }

    void trace (const Station& s, const BlockView& view, juce::int64 runStart) const
    {
        if (runStart < traceRange.getStart() || runStart >= traceRange.getEnd())
            return;
        std::cerr << (&s == &subject ? "block " + juce::String (blockIndex) : juce::String ("  twin"))
                  << " at " << runStart << ": " << view.numSamples << " samples, ppq " << juce::String (view.ppq, 9) << " (exact "
                  << juce::String (exactPpq, 9) << "), " << view.bpm << " bpm, " << sampleRate << " Hz, tick 1/" << tick
                  << (view.plays() ? "" : ", not playing") << "\n";
        for (const auto meta : s.midi)
            std::cerr << "    " << runStart + meta.samplePosition << ": " << juce::String::toHexString (meta.data, meta.numBytes)
                      << "\n";
    }

    void check (Station& s, const BlockView& view, juce::int64 runStart)
    {
        trace (s, view, runStart);
        if (failure.isNotEmpty())
            return;
        const auto* who = &s == &subject ? "" : "twin: ";

        if (const auto problem = s.checker.take (s.midi, view.numSamples, runStart, headChannels (s.processor)); problem.isNotEmpty())
            fail (who + problem);
        else if (view.numSamples > 0 && ! view.plays() && s.checker.firstSounding().isNotEmpty())
            fail (who + s.checker.firstSounding() + " left sounding after a stop");
        else if (s.audio.getNumSamples() > 0 && s.audio.getMagnitude (0, s.audio.getNumSamples()) != 0.0f)
            fail (who + juce::String ("audio output not silent"));
    }

    void count (const BlockView& view)
    {
        ++figures.blocks;
        figures.samples += view.numSamples;
        figures.emptyBlocks += view.numSamples == 0 ? 1 : 0;
        figures.oneSampleBlocks += view.numSamples == 1 ? 1 : 0;
        figures.blocksWithoutPosition += view.hasPlayHead && view.report != PlayHeadReport::position ? 1 : 0;
        figures.blocksWithoutPlayHead += view.hasPlayHead ? 0 : 1;
    }

    // One block that both processors see alike; their outputs must be identical, except in the block that
    // ends a compared stretch, where the notes each releases are part of the comparison.
    void playAlike (BlockView view, bool mustBeIdentical = true)
    {
        runOn (subject, view, runSample, true);
        runOn (twin, view, runSample, true);
        if (failure.isEmpty() && mustBeIdentical && ! sameOutput (subject.midi, twin.midi))
            fail ("the twin's output differs under the same transport and operations");

        if (view.numSamples > 0)
            pendingInput.clear();
        finishBlock (view);
    }

    // One block of a compared stretch: the subject sees the host's rounded position, the twin the exact
    // one, in pieces of the block.
    void playCompared (int length)
    {
        auto view = viewOf (length, hostPosition (exactPpq));
        runOn (subject, view, runSample, false);

        int done = 0;
        for (const int piece : piecesOf (length))
        {
            auto exact = viewOf (piece, exactPpq + done / samplesPerQuarter());
            exact.timeInSamples = hostSampleView (done);
            runOn (twin, exact, runSample + done, false);
            done += piece;
        }

        if (tick > 0)
            tolerance = std::max (tolerance, (juce::int64) std::ceil (samplesPerQuarter() / tick) + 2);
        finishBlock (view);
    }

    std::vector<int> piecesOf (int length)
    {
        std::vector<int> pieces;
        int left = length;
        for (int cuts = rng.nextInt (3); cuts > 0 && left >= 2; --cuts)
        {
            const int piece = 1 + rng.nextInt (left - 1);
            pieces.push_back (piece);
            left -= piece;
        }
        pieces.push_back (left);
        return pieces;
    }

    void finishBlock (const BlockView& view)
    {
        count (view);
        runSample += view.numSamples;
        if (view.plays() || (playing && view.numSamples > 0))
            advance (view.numSamples);
        if (failure.isEmpty())
            ++blockIndex;
    }

    void fail (const juce::String& what)
    {
        if (failure.isEmpty())
            failure = what;
    }

    //==============================================================================
    // Stretches.
    void stopBlock (bool endsComparison = false)
    {
        playing = false;
        ++figures.stops;
        playAlike (viewOf (1 + rng.nextInt (largestBlock), exactPpq), ! endsComparison);
    }

    void runStopped()
    {
        stopBlock();

        if (rng.nextInt (4) == 0)
        {
            prepare (rng.nextInt (5) == 0 ? 22050.0 + rng.nextDouble() * (192000.0 - 22050.0)
                                          : sampleRates[rng.nextInt ((int) std::size (sampleRates))]);
            ++figures.rateChanges;
        }

        for (int b = rng.nextInt (20); --b >= 0 && failure.isEmpty() && ! enough();)
        {
            maybeOperate();
            auto view = viewOf (randomBlockLength(), exactPpq);
            glitch (view, 5);
            playAlike (view);
        }
    }

    void runBusy()
    {
        if (! playing)
            start (randomPosition (rng.nextBool()));

        for (int b = 5 + rng.nextInt (200); --b >= 0 && failure.isEmpty() && ! enough();)
        {
            changeTransport();
            maybeOperate();
            auto view = viewOf (lengthUpToLoopEnd (randomBlockLength()), hostPosition (exactPpq));
            glitch (view, 1);
            playAlike (view);
        }

        if (rng.nextInt (4) == 0)
            stopBlock();
    }

    // A stretch in which the transport only runs on: no operations, no changes but the tempo. It ends at
    // the first loop wrap: where a grid point lies right at the loop's end, a host's rounding may put it
    // before the wrap or after it (where the jump back skips it).
    void runCompared()
    {
        // Both runs begin at a start or a locate that both see: run on from where they were, the twin's
        // first exact position would lie up to a tick from the rounded one it last heard, which may read as
        // run-on to one and as a locate to the other. A jump also latches the shift, so the twin's block
        // split cannot move a bar latch.
        if (! playing)
            start (randomPosition (true));
        else
            jump (positionAwayFromHere());

        const bool rounded = tick > 0;
        figures.comparedStretches += 1;
        figures.roundedStretches += rounded ? 1 : 0;

        subject.checker.startRecording();
        twin.checker.startRecording();
        tolerance = 2;
        const auto firstBlock = blockIndex;
        const auto firstSample = runSample;
        std::vector<juce::int64> blockStarts;

        justWrapped = false;
        for (int b = 10 + rng.nextInt (300); --b >= 0 && failure.isEmpty() && ! enough() && ! justWrapped;)
        {
            if (rng.nextInt (50) == 0)
                changeTempo();
            blockStarts.push_back (runSample);
            playCompared (lengthUpToLoopEnd (randomBlockLength()));
        }

        // The stretch ends the same way for both: at the loop's start after a wrap (loop starts lie on a
        // host tick), or with a stop or a jump that both read as a locate, to a position on a host tick: the
        // notes that start right before the end may differ, and every one of them ends there.
        const auto end = runSample;
        if (failure.isEmpty())
        {
            if (justWrapped)
                playAlike (viewOf (lengthUpToLoopEnd (1 + rng.nextInt (largestBlock)), hostPosition (exactPpq)), false);
            else if (rng.nextBool())
                stopBlock (true);
            else
                jump (positionAwayFromHere(), true);
        }

        auto heard = subject.checker.stopRecording();
        auto reference = twin.checker.stopRecording();
        figures.comparedNotes += (juce::int64) reference.size();
        if (failure.isNotEmpty())
            return;

        if (const auto mismatch = compareNotes (std::move (heard), std::move (reference), tolerance, end); mismatch.what.isNotEmpty())
        {
            const auto at = std::upper_bound (blockStarts.begin(), blockStarts.end(), mismatch.sample);
            blockIndex = firstBlock + std::max<juce::int64> (0, (at - blockStarts.begin()) - 1);
            fail (juce::String (rounded ? "positions rounded to 1/" + juce::String (tick) + " quarter" : "exact positions")
                  + ", twin in split blocks, stretch from sample " + juce::String (firstSample) + ": " + mismatch.what);
        }
    }

    void jump (double target, bool endsComparison = false)
    {
        locate (target);
        ++figures.jumps;
        playAlike (viewOf (lengthUpToLoopEnd (1 + rng.nextInt (largestBlock)), hostPosition (exactPpq)), ! endsComparison);
    }

    // The stretches stop at the block budget (a compared one still ends with its stop or jump, and the
    // run with a final stop).
    bool enough() const noexcept { return figures.blocks >= options.blocks; }

    void changeTempo()
    {
        bpm = rng.nextBool() ? (double) (30 + rng.nextInt (271)) : 30.0 + 270.0 * rng.nextDouble();
        ++figures.tempoChanges;
    }

    // Transport events of a playing host between blocks.
    void changeTransport()
    {
        const int pick = rng.nextInt (1000);
        if (pick < 20)
        {
            locate (randomPosition (rng.nextBool()));
            ++figures.jumps;
        }
        else if (pick < 25)
        {
            // A locate by a tick or two, which only the sample position gives away.
            locate (exactPpq + (rng.nextBool() ? 1 : -1) * (1 + rng.nextInt (3)) / 1920.0);
            ++figures.jumps;
        }
        else if (pick < 55)
        {
            changeTempo();
        }
        else if (pick < 75)
        {
            numerator = 1 + rng.nextInt (16);
            denominator = 1 << rng.nextInt (5);
            ++figures.signatureChanges;
        }
        else if (pick < 85)
        {
            loopStart = std::floor (exactPpq) - rng.nextInt (4);
            loopEnd = loopStart + std::round ((0.25 + 16.0 * rng.nextDouble()) / coarsestTick) * coarsestTick;
        }
        else if (pick < 95)
        {
            loopStart = loopEnd = 0.0;
        }
    }

    // Now and then a block whose play head reports no musical position, no position at all, or which
    // comes with no play head.
    void glitch (BlockView& view, int percent)
    {
        if (rng.nextInt (100) >= percent)
            return;
        switch (rng.nextInt (3))
        {
            case 0:  view.report = PlayHeadReport::noMusicalPosition; break;
            case 1:  view.report = PlayHeadReport::nothing; break;
            default: view.hasPlayHead = false; break;
        }
    }

    void maybeOperate()
    {
        if (rng.nextInt (100) < 6)
            if (const auto problem = operations.applyOne (pendingInput); problem.isNotEmpty())
                fail (problem);
    }

    void finish()
    {
        stopBlock();
        if (failure.isEmpty() && subject.checker.firstSounding().isNotEmpty())
            fail (subject.checker.firstSounding() + " left sounding at the end");
    }

    //==============================================================================
    const TortureOptions options;
    Station subject, twin;
    juce::Random rng;
    TwinOperations operations;
    TortureFigures figures;
    juce::String failure;
    juce::int64 blockIndex = 0;
    juce::int64 runSample = 0;
    std::vector<InputMessage> pendingInput;

    double sampleRate = 48000.0, bpm = 120.0;
    int numerator = 4, denominator = 4;
    bool playing = false;
    double exactPpq = 0.0;
    juce::int64 hostSample = 0;
    double loopStart = 0.0, loopEnd = 0.0;
    int tick = 0;
    bool roundToNearest = true;
    bool reportsSamples = true;
    juce::int64 tolerance = 2;
    bool justWrapped = false;
    juce::Range<juce::int64> traceRange;
};
} // namespace

//==============================================================================
void TortureFigures::add (const TortureFigures& o)
{
    blocks += o.blocks, samples += o.samples, noteOns += o.noteOns, noteOnsBeyondChannelOne += o.noteOnsBeyondChannelOne;
    comparedStretches += o.comparedStretches, roundedStretches += o.roundedStretches, comparedNotes += o.comparedNotes;
    stops += o.stops, starts += o.starts, jumps += o.jumps, loopWraps += o.loopWraps, rateChanges += o.rateChanges;
    tempoChanges += o.tempoChanges, signatureChanges += o.signatureChanges;
    emptyBlocks += o.emptyBlocks, oneSampleBlocks += o.oneSampleBlocks;
    blocksWithoutPosition += o.blocksWithoutPosition, blocksWithoutPlayHead += o.blocksWithoutPlayHead;

    auto& a = operations;
    const auto& b = o.operations;
    a.parameterWrites += b.parameterWrites, a.headSwitches += b.headSwitches, a.headMoves += b.headMoves, a.programs += b.programs;
    a.presetFiles += b.presetFiles, a.hostStates += b.hostStates, a.scoreEdits += b.scoreEdits;
    a.wholeScoreEdits += b.wholeScoreEdits, a.keysInputs += b.keysInputs, a.stateSaves += b.stateSaves;
}

juce::String TortureFigures::summary() const
{
    const auto n = [] (juce::int64 v) { return juce::String (v); };
    const auto& op = operations;
    return n (blocks) + " blocks (" + n (emptyBlocks) + " empty, " + n (oneSampleBlocks) + " of one sample), " + n (samples)
           + " samples, " + n (noteOns) + " note-ons (" + n (noteOnsBeyondChannelOne) + " on channels 2 to 16)\n" + n (starts) + " starts, " + n (stops) + " stops, " + n (jumps) + " jumps, "
           + n (loopWraps) + " loop wraps, " + n (tempoChanges) + " tempo and " + n (signatureChanges)
           + " time-signature changes, " + n (rateChanges) + " sample-rate changes, " + n (blocksWithoutPosition)
           + " blocks without a position, " + n (blocksWithoutPlayHead) + " without a play head\n" + n (comparedStretches)
           + " run-on stretches compared with the exact twin (" + n (roundedStretches) + " with rounded positions), "
           + n (comparedNotes) + " notes compared\n" + n (op.total()) + " operations: " + n (op.parameterWrites)
           + " parameter writes, " + n (op.headSwitches) + " head switches, " + n (op.headMoves) + " heads moved to a channel, "
           + n (op.programs) + " programs, " + n (op.presetFiles)
           + " preset files, " + n (op.hostStates) + " host states, " + n (op.scoreEdits) + " step edits, " + n (op.wholeScoreEdits)
           + " DICE/CLEAR/rotate, " + n (op.keysInputs) + " KEYS inputs, " + n (op.stateSaves) + " state saves";
}

TortureResult runTorture (const TortureOptions& options)
{
    TortureHost host (options);
    return host.run();
}

} // namespace ov::torture

#pragma once

#include "TwinOperations.h"

namespace ov::torture
{

struct TortureOptions
{
    juce::int64 seed = 1;
    juce::int64 blocks = 50000;
};

// What a run drove and checked.
struct TortureFigures
{
    juce::int64 blocks = 0, samples = 0, noteOns = 0, noteOnsBeyondChannelOne = 0;
    juce::int64 comparedStretches = 0, roundedStretches = 0, comparedNotes = 0;
    juce::int64 stops = 0, starts = 0, jumps = 0, loopWraps = 0, rateChanges = 0, tempoChanges = 0, signatureChanges = 0;
    juce::int64 emptyBlocks = 0, oneSampleBlocks = 0, blocksWithoutPosition = 0, blocksWithoutPlayHead = 0;
    OperationCounts operations;

    void add (const TortureFigures& other);
    juce::String summary() const;
};

struct TortureResult
{
    juce::String failure; // empty when every check held
    juce::int64 failedBlock = -1;
    TortureFigures figures;

    bool passed() const noexcept { return failure.isEmpty(); }
};

// Drives the processor the way hosts do, with everything random but the seed: block sizes from 0 to
// 4096, sample rates from 22.05 to 192 kHz, tempo and time-signature changes, loops, jumps both ways,
// pre-roll from negative positions, positions rounded to a host's tick (1/1920, 1/960 or 1/480
// quarter), stop and start, a play head with no musical position, no play head at all, and the
// operations of TwinOperations. After every block it checks the output (see NoteChecker) and that
// nothing sounds after a stop. A twin processor gets the same operations: where both see the same
// transport their outputs must be identical; in stretches where the transport only runs on, the twin
// hears exact positions in blocks split differently, and every note of the subject must match one of
// the twin's in pitch, velocity, start and end (so none is cut short, skipped or doubled). At the end
// nothing may be left sounding. The run needs HOME pointed at a scratch folder (it writes presets).
TortureResult runTorture (const TortureOptions& options);

} // namespace ov::torture

#include "Engine.h"

#include "Clock.h"
#include "HotPath.h"
#include "Pitch.h"

#include <algorithm>
#include <cmath>

namespace ov
{

namespace
{
constexpr double barLineEpsilon = 1e-9;
constexpr double sampleOffsetEpsilon = 0.001;
constexpr double stepRepeatGuard = 1e-7;
constexpr float glideThreshold = 0.0005f;
constexpr double maxGlideOverlap = 0.9;

// Beyond this distance from zero a double no longer separates a grid point from its repeat guard, so a
// position that far out is treated like a host that reports none.
constexpr double maxUsablePpq = 1.0e9;
constexpr double minGateFraction = 0.03;

// A layer value as the engine uses it: in 0..1, with the layer's default standing in for garbage.
OV_HOT_PATH float layerValue (const Score& score, int layer, int step) noexcept
{
    const float v = score.layer[(size_t) layer][(size_t) step].load (std::memory_order_relaxed);
    return std::isfinite (v) ? std::clamp (v, 0.0f, 1.0f) : defaultLayerValue (layer);
}

// The channel a head's parameters ask for, 0 for channel 1.
OV_HOT_PATH int channelIndexOf (const HeadParams& head) noexcept
{
    return std::clamp (head.channel, ranges::headChannel.minimum, ranges::headChannel.maximum) - ranges::headChannel.minimum;
}

OV_HOT_PATH double validTempo (double bpm) noexcept
{
    return (bpm > 1.0 && std::isfinite (bpm)) ? bpm : defaultBpm;
}

// What a step sounds like apart from its pitch; computed for every step, sounding or not.
struct StepShape
{
    int velocity = 100;
    double gateFraction = 1.0;
    int hits = 1;
    double stepLength = 0.25;
};

OV_HOT_PATH StepShape shapeOfStep (const Score& score, int step, const HeadParams& head, const EngineParams& params) noexcept
{
    StepShape shape;
    shape.velocity = std::clamp (roundHalfAway ((float) head.vel * layerValue (score, layerVelocity, step)), 1, 127);
    shape.gateFraction = std::clamp ((double) (layerValue (score, layerGate, step) * 2.0f) * (double) params.gate,
                                     minGateFraction, 1.0);
    shape.hits = std::clamp (roundHalfAway (layerValue (score, layerRatchet, step) * 3.0f), 0, 3) + 1;
    shape.stepLength = stepLengthFor (params.rate, head.speed);
    return shape;
}
} // namespace

//==============================================================================
void Engine::prepare (double newSampleRate)
{
    sampleRate = (newSampleRate > 0.0 && std::isfinite (newSampleRate)) ? newSampleRate : 44100.0;
    reservedMidi.ensureSize ((size_t) maxMidiBytesPerBlock);
    roomyStorage = reservedMidi.data.data();

    for (auto& h : heads)
        h = HeadState {};

    notes.clear();
    stepPlans.fill (StepPlan {});
    wasPlaying = false;
    keysShift = 0;
    appliedShift = 0;

    status.running.store (false);
    for (auto& step : status.headStep)
        step.store (-1);
}

OV_HOT_PATH void Engine::process (int blockLength, const HostPosition& position, const EngineParams& params,
                      const Score& score, juce::MidiBuffer& midi) noexcept
{
    numSamples = std::max (1, blockLength);

    readKeys (midi, params);

    // MidiBuffer's clear() on its storage directly, without a call into another page.
    auto& output = outputFor (midi);
    output.data.clearQuick();
    midiOut.attach (output);

    pendingShift = std::clamp (keysShift + params.shift, -maxPendingShift, maxPendingShift);

    if (position.isPlaying && ! (std::abs (position.ppqPosition) > maxUsablePpq))
    {
        beginPlayingBlock (position, params);
        song = songPositionAt (blockStartPpq, ppqPerBar, params, score);
        releaseSwitchedOffOrMovedHeads (params);
        runEventLoop (params, score);
        publishPlaying();
    }
    else
    {
        processStopped();
    }

    // The buffer belongs to this block only.
    midiOut.detach();

    if (&output != &midi)
        midi.swapWith (output);
}

// Where the block's messages go: the host's buffer when it holds the storage reserved in prepare(),
// otherwise that storage, handed to the host's buffer at the end of the block (the host's storage takes
// its place). A host that passes the same buffer every block, as plug-in wrappers do, then keeps the
// reserved storage, and later blocks write into it directly. (A buffer's capacity cannot be asked for, so
// the storage is known by its address.)
OV_HOT_PATH juce::MidiBuffer& Engine::outputFor (juce::MidiBuffer& hostMidi) noexcept
{
    return roomyStorage != nullptr && hostMidi.data.data() == roomyStorage ? hostMidi : reservedMidi;
}

//==============================================================================
OV_HOT_PATH void Engine::readKeys (const juce::MidiBuffer& incoming, const EngineParams& params) noexcept
{
    if (params.keys)
    {
        for (const auto meta : incoming)
        {
            const auto* bytes = meta.data;
            if (meta.numBytes >= 3 && (bytes[0] & 0xf0) == noteOnStatus && bytes[2] != 0)
                keysShift = keysShiftForNote (bytes[1], params.root, params.scale);
        }
    }
    else
    {
        keysShift = 0;
    }

    status.keysShift.store (keysShift, std::memory_order_relaxed);
}

void Engine::processStopped() noexcept
{
    if (wasPlaying)
        allNotesOff();

    appliedShift = pendingShift;
    wasPlaying = false;
    song = SongPosition {};
    publishStopped();

    for (auto& h : heads)
        h.step = -1;
}

OV_HOT_PATH void Engine::beginPlayingBlock (const HostPosition& position, const EngineParams& params) noexcept
{
    samplesPerBeat = sampleRate * 60.0 / validTempo (position.bpm);
    blockStartPpq = std::isfinite (position.ppqPosition) ? position.ppqPosition : 0.0;
    ppqPerBar = (position.ppqPerBar > 0.01 && std::isfinite (position.ppqPerBar)) ? position.ppqPerBar
                                                                                   : defaultPpqPerBar;

    const auto verdict = continuity.next (wasPlaying, blockStartPpq, position.timeInSamples, numSamples, samplesPerBeat);
    if (! verdict.continuous)
    {
        allNotesOff();
        for (auto& h : heads)
            h.lastStepTime = longAgo;
        appliedShift = pendingShift;
    }

    // Events whose times fall in a gap that the host's rounding opened before this block are handled at
    // its first sample but keep their own times, so nothing scheduled from them drifts.
    earliestEventTime = blockStartPpq - verdict.lateBy;

    // A grid step may lie up to one sample before that and still play at the first sample: after a restart,
    // and a step that fell in the previous block's last fraction of a sample. If the host slowed down
    // between the two blocks, that fraction of one of the previous block's samples can be more than one
    // of this block's, so the reach is the longer of the two samples.
    const double sampleLength = 1.0 / samplesPerBeat;
    stepReach = verdict.continuous ? std::max (sampleLength, previousSampleLength) : sampleLength;
    previousSampleLength = sampleLength;
    wasPlaying = true;

    if (params.shiftAt == shiftAtNextStep)
        appliedShift = pendingShift;

    nextBarLine = std::ceil (earliestEventTime / ppqPerBar - barLineEpsilon) * ppqPerBar;

    glide.on = params.glide > glideThreshold;
    glide.overlap = std::min ((double) params.glide, maxGlideOverlap);
}

// A head switched off ends its notes and its ratchet hits. A head moved to another channel ends its notes
// on the channel they started on and plays on the new one from here, its remaining ratchet hits included.
OV_HOT_PATH void Engine::releaseSwitchedOffOrMovedHeads (const EngineParams& params) noexcept
{
    for (int i = 0; i < numHeads; ++i)
    {
        auto& h = heads[(size_t) i];
        const auto& hp = params.heads[(size_t) i];
        const int channel = channelIndexOf (hp);

        if (! hp.on)
            releaseHead (h);
        else if (channel != h.channel)
            releaseNotes (h);

        h.channel = channel;
    }
}

OV_HOT_PATH void Engine::releaseNotes (HeadState& h) noexcept
{
    notes.release (midiOut, h.channel, h.note, 0);
    notes.release (midiOut, h.channel, h.heldNote, 0);
    h.note = h.heldNote = -1;
    h.offTime = h.heldOffTime = notScheduled;
}

OV_HOT_PATH void Engine::releaseHead (HeadState& h) noexcept
{
    releaseNotes (h);
    h.ratchetsLeft = 0;
}

//==============================================================================
OV_HOT_PATH void Engine::runEventLoop (const EngineParams& params, const Score& score) noexcept
{
    for (int i = 0; i < numHeads; ++i)
    {
        if (params.heads[(size_t) i].on)
            planNextStep (i, params);
        findHeadEvent (i, params);
    }

    Event e;
    for (int handled = 0; handled < maxEventsPerBlock && findEarliestEvent (e); ++handled)
    {
        // Note ends, overlap ends and ratchet hits still pending from before the block are handled at its
        // start. They were chosen by their own times, so at a block boundary they keep their order with a
        // step at the same moment (a ratchet hit before the step that cancels the hits after it). One that
        // lies within a sample before the start only fell past the previous block's last sample and keeps
        // its time, so the hits and note ends scheduled from it do not drift; one left further back (by
        // the event cap) moves to the start.
        if (e.kind != EventKind::step && e.time < earliestEventTime - stepReach)
            e.time = earliestEventTime;

        const int offset = sampleOffsetOf (e.time);

        if (params.shiftAt == shiftAtNextBar)
            latchAtBarLine (e.time);

        handleEvent (e, offset, params, score);
        findHeadEvent (e.head, params);
    }
}

// A head's next grid point: the first on its grid at or after `from`. Between a search position and the
// point found from it there is no grid point, so the point stands for every later search position up to
// it, as long as rate, speed and swing are the same (floating-point rounding could only matter beyond 10^14
// grid steps); mostly that spares the search in blocks where the head does not step.
OV_HOT_PATH void Engine::planNextStep (int head, const EngineParams& params) noexcept
{
    // A grid point up to a sample (stepReach) before the block start still plays at offset 0, and so does
    // one in the gap a host's rounding opened between the prediction and this block. The repeat guard
    // keeps a grid point from playing twice.
    const auto& h = heads[(size_t) head];
    const int speed = params.heads[(size_t) head].speed;
    const double from = std::max (h.lastStepTime + stepRepeatGuard, earliestEventTime - stepReach);

    auto& plan = stepPlans[(size_t) head];
    if (from >= plan.from && from <= plan.next.time && params.rate == plan.rate && speed == plan.speed
        && params.swing == plan.swing)
        return;

    plan.next = nextGridPoint (from, stepLengthFor (params.rate, speed), params.swing);
    plan.from = from;
    plan.rate = params.rate;
    plan.speed = speed;
    plan.swing = params.swing;
}

// The head's earliest pending event, inside this block or not: its kinds in order note end, overlap end,
// ratchet hit, step; on equal times the lower kind. EventKind::none: nothing pending.
OV_HOT_PATH void Engine::findHeadEvent (int head, const EngineParams& params) noexcept
{
    auto& chosen = headEvent[(size_t) head];
    chosen.kind = EventKind::none;

    auto consider = [&] (EventKind kind, double time, int64_t gridIndex)
    {
        if (chosen.kind == EventKind::none || time < chosen.time)
            chosen = { head, kind, time, gridIndex };
    };

    const auto& h = heads[(size_t) head];
    if (h.note >= 0 && std::isfinite (h.offTime))
        consider (EventKind::noteEnd, h.offTime, 0);
    if (h.heldNote >= 0 && std::isfinite (h.heldOffTime))
        consider (EventKind::overlapEnd, h.heldOffTime, 0);
    if (h.ratchetsLeft > 0)
        consider (EventKind::ratchetHit, h.nextRatchetTime, 0);
    if (params.heads[(size_t) head].on)
        consider (EventKind::step, stepPlans[(size_t) head].next.time, stepPlans[(size_t) head].next.index);
}

// The earliest event of all heads, on equal times the lower kind, then the lower head, if it falls inside
// this block. Whether an event falls inside grows monotonically with its time, so when the earliest does
// not, none does.
OV_HOT_PATH bool Engine::findEarliestEvent (Event& chosen) const noexcept
{
    bool found = false;
    for (const auto& e : headEvent)
    {
        if (e.kind == EventKind::none)
            continue;
        if (found && ! (e.time < chosen.time || (e.time == chosen.time && e.kind < chosen.kind)))
            continue;
        chosen = e;
        found = true;
    }

    const double lastSample = (double) (numSamples - 1);
    return found && ! ((chosen.time - blockStartPpq) * samplesPerBeat - sampleOffsetEpsilon > lastSample);
}

OV_HOT_PATH int Engine::sampleOffsetOf (double time) const noexcept
{
    const double offset = std::ceil ((time - blockStartPpq) * samplesPerBeat - sampleOffsetEpsilon);
    return (int) std::clamp (offset, 0.0, (double) (numSamples - 1));
}

OV_HOT_PATH void Engine::latchAtBarLine (double time) noexcept
{
    if (time >= nextBarLine - barLineEpsilon)
    {
        appliedShift = pendingShift;
        nextBarLine += ppqPerBar;
    }
}

OV_HOT_PATH void Engine::handleEvent (const Event& e, int offset, const EngineParams& params, const Score& score) noexcept
{
    auto& h = heads[(size_t) e.head];

    switch (e.kind)
    {
        case EventKind::noteEnd:    handleNoteEnd (h, offset); break;
        case EventKind::overlapEnd: handleOverlapEnd (h, offset); break;
        case EventKind::ratchetHit: handleRatchetHit (e.head, e.time, offset); break;
        case EventKind::step:
            handleStep (e.head, e, offset, params, score);
            planNextStep (e.head, params);
            break;
        case EventKind::none: break;
    }
}

OV_HOT_PATH void Engine::handleNoteEnd (HeadState& h, int offset) noexcept
{
    notes.release (midiOut, h.channel, h.note, offset);
    h.note = -1;
    h.offTime = notScheduled;
}

OV_HOT_PATH void Engine::handleOverlapEnd (HeadState& h, int offset) noexcept
{
    notes.release (midiOut, h.channel, h.heldNote, offset);
    h.heldNote = -1;
    h.heldOffTime = notScheduled;
}

OV_HOT_PATH void Engine::handleRatchetHit (int head, double time, int offset) noexcept
{
    auto& h = heads[(size_t) head];
    notes.release (midiOut, h.channel, h.note, offset);
    h.note = -1;

    notes.start (midiOut, h.channel, h.ratchetNote, h.ratchetVelocity, offset);
    h.note = h.ratchetNote;
    h.offTime = time + h.ratchetGate;
    h.nextRatchetTime = time + h.ratchetInterval;
    --h.ratchetsLeft;

    countTrigger (head);
}

//==============================================================================
OV_HOT_PATH void Engine::handleStep (int head, const Event& e, int offset, const EngineParams& params, const Score& score) noexcept
{
    auto& h = heads[(size_t) head];
    const auto& hp = params.heads[(size_t) head];
    const double t = e.time;

    h.lastStepTime = t;
    h.ratchetsLeft = 0;

    const int seed = score.seed.load (std::memory_order_relaxed);
    const int steps = std::clamp (params.steps, 1, numSteps);
    const int b = scoreStepFor (e.gridIndex, steps, hp.dir, seed, head);
    h.step = b;

    song = songPositionAt (t, ppqPerBar, params, score);

    const int degree = score.degree[(size_t) b].load (std::memory_order_relaxed);
    const bool sounds = degree >= 0 && score.stepOn[(size_t) b].load (std::memory_order_relaxed)
                        && layerValue (score, layerChance, b) * hp.chance > chanceNumber (seed, head, e.gridIndex);

    int pitch = -1;
    if (sounds)
    {
        PitchInputs in;
        in.degree = degree;
        in.totalShift = appliedShift + song.slotShift;
        in.scale = params.scale;
        in.root = params.root;
        in.registerIndex = params.registerIndex;
        in.headOctave = hp.oct;
        in.stepOctave = stepOctaveFromLayer (layerValue (score, layerOctave, b));
        pitch = pitchForStep (in);
    }

    const auto shape = shapeOfStep (score, b, hp, params);

    if (glide.on)
    {
        if (! sounds)
            return;

        if (pitch != h.note)
        {
            notes.release (midiOut, h.channel, h.heldNote, offset);
            h.heldNote = -1;
            h.heldOffTime = notScheduled;

            notes.start (midiOut, h.channel, pitch, shape.velocity, offset);
            if (h.note >= 0)
            {
                h.heldNote = h.note;
                h.heldOffTime = t + shape.stepLength * glide.overlap;
            }
            h.note = pitch;
            h.offTime = notScheduled;
        }

        countTrigger (head);
        return;
    }

    notes.release (midiOut, h.channel, h.note, offset);
    h.note = -1;
    h.offTime = notScheduled;

    if (! sounds)
        return;

    const double hitLength = shape.stepLength / shape.hits;
    notes.start (midiOut, h.channel, pitch, shape.velocity, offset);
    h.note = pitch;
    h.offTime = t + shape.gateFraction * hitLength;

    if (shape.hits > 1)
    {
        h.ratchetInterval = hitLength;
        h.ratchetGate = shape.gateFraction * hitLength;
        h.ratchetsLeft = shape.hits - 1;
        h.ratchetNote = pitch;
        h.ratchetVelocity = shape.velocity;
        h.nextRatchetTime = t + hitLength;
    }

    countTrigger (head);
}

//==============================================================================
OV_COLD_PATH void Engine::allNotesOff() noexcept
{
    for (auto& h : heads)
        releaseHead (h);

    notes.releaseAll (midiOut, 0);
}

//==============================================================================
// The audio thread is the counters' only writer, so a plain load and store is an atomic increment for every
// reader, without a locked instruction.
OV_HOT_PATH void Engine::countTrigger (int head) noexcept
{
    auto& triggers = status.headTriggers[(size_t) head];
    triggers.store (triggers.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

OV_HOT_PATH void Engine::publishPlaying() noexcept
{
    constexpr auto relaxed = std::memory_order_relaxed;
    status.running.store (true, relaxed);
    status.slotShift.store (song.slotShift, relaxed);
    status.songSlot.store (song.slot, relaxed);
    status.songBar.store (song.bar, relaxed);
    status.appliedShift.store (appliedShift, relaxed);

    for (int i = 0; i < numHeads; ++i)
    {
        status.headStep[(size_t) i].store (heads[(size_t) i].step, relaxed);
        status.headNote[(size_t) i].store (heads[(size_t) i].note, relaxed);
    }
}

void Engine::publishStopped() noexcept
{
    constexpr auto relaxed = std::memory_order_relaxed;
    status.running.store (false, relaxed);
    status.songSlot.store (-1, relaxed);
    status.songBar.store (0, relaxed);
    status.slotShift.store (0, relaxed);
    status.appliedShift.store (appliedShift, relaxed);

    for (int i = 0; i < numHeads; ++i)
    {
        status.headStep[(size_t) i].store (-1, relaxed);
        status.headNote[(size_t) i].store (heads[(size_t) i].note, relaxed);
    }
}

} // namespace ov

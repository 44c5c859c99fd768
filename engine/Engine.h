#pragma once

#include "EngineStatus.h"
#include "Clock.h"
#include "EngineTypes.h"
#include "HeadState.h"
#include "MidiWriter.h"
#include "NoteLedger.h"
#include "Score.h"
#include "SongPosition.h"
#include "TransportContinuity.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace ov
{

// The sequencer: places each head's steps on the host timeline, generates the notes and publishes
// its status. Runs on the audio thread; never allocates, locks or waits inside process().
class Engine
{
public:
    static constexpr int maxEventsPerBlock = 4096;

    // The most messages one block can write, at any block size and tempo: each event starts at most one
    // note, and each note-off ends a note started in the block or one of those sounding at its start (at
    // most two a head, on whatever channels: far below 128).
    static constexpr int maxMessagesPerBlock = 2 * maxEventsPerBlock + 128;
    static constexpr int maxMidiBytesPerBlock = maxMessagesPerBlock * MidiWriter::bytesPerMessage;

    Engine() noexcept = default;

    // Returns to the reset state for a new run (no MIDI written). A non-positive rate means 44100.
    // Reserves the block's MIDI storage, so it allocates: never call it on the audio thread.
    void prepare (double sampleRate);

    // One block: KEYS, shift latch, start/stop/jump detection, the event loop, status.
    void process (int numSamples, const HostPosition& position, const EngineParams& params,
                  const Score& score, juce::MidiBuffer& midi) noexcept;

    // Releases every sounding note at offset 0 of the attached buffer.
    void allNotesOff() noexcept;

    const EngineStatus& getStatus() const noexcept { return status; }
    const HeadState& getHead (int head) const noexcept { return heads[(size_t) head]; }
    // How many heads hold a note on a channel (0 = channel 1).
    int getNoteCount (int channel, int note) const noexcept { return notes.count (channel, note); }
    double getSampleRate() const noexcept { return sampleRate; }

private:
    // Block-level glide settings.
    struct Glide
    {
        bool on = false;
        double overlap = 0.0;
    };

    // What a timed event of the scheduler does. Of events at the same time the lower kind goes first:
    // a note ends before the same head's next step starts one.
    enum class EventKind : int
    {
        none = -1,
        noteEnd = 0,
        overlapEnd = 1,
        ratchetHit = 2,
        step = 3
    };

    // One candidate timed event of the scheduler.
    struct Event
    {
        int head = -1;
        EventKind kind = EventKind::none;
        double time = 0.0;
        int64_t gridIndex = 0;
    };

    juce::MidiBuffer& outputFor (juce::MidiBuffer& hostMidi) noexcept;
    void readKeys (const juce::MidiBuffer& incoming, const EngineParams& params) noexcept;
    void processStopped() noexcept;
    void beginPlayingBlock (const HostPosition& position, const EngineParams& params) noexcept;
    void releaseSwitchedOffOrMovedHeads (const EngineParams& params) noexcept;
    void releaseNotes (HeadState& h) noexcept;
    void releaseHead (HeadState& h) noexcept;
    void runEventLoop (const EngineParams& params, const Score& score) noexcept;
    void planNextStep (int head, const EngineParams& params) noexcept;
    void findHeadEvent (int head, const EngineParams& params) noexcept;
    bool findEarliestEvent (Event& chosen) const noexcept;
    int sampleOffsetOf (double time) const noexcept;
    void latchAtBarLine (double time) noexcept;
    void handleEvent (const Event& e, int offset, const EngineParams& params, const Score& score) noexcept;
    void handleNoteEnd (HeadState& h, int offset) noexcept;
    void handleOverlapEnd (HeadState& h, int offset) noexcept;
    void handleRatchetHit (int head, double time, int offset) noexcept;
    void handleStep (int head, const Event& e, int offset, const EngineParams& params, const Score& score) noexcept;
    void countTrigger (int head) noexcept;
    void publishPlaying() noexcept;
    void publishStopped() noexcept;


    // Where a head's next grid point was found, and from which position under which grid: a later search
    // from a position up to that grid point on the same grid finds the same point.
    struct StepPlan
    {
        GridPoint next;
        double from = notScheduled;
        int rate = -1;
        int speed = -1;
        float swing = 0.0f;
    };

    // Ordered so that what every block reads and writes shares few cache lines: the block's own values,
    // then the heads, their plans and events, the note counts and the published status.
    MidiWriter midiOut;
    double sampleRate = 44100.0;
    double samplesPerBeat = 24000.0;
    double blockStartPpq = 0.0;
    double earliestEventTime = 0.0; // pending events never fall before this
    double stepReach = 0.0;         // how far before earliestEventTime a grid step may lie and still play
    double previousSampleLength = 0.0; // one sample of the previous playing block, in quarter notes
    double ppqPerBar = defaultPpqPerBar;
    double nextBarLine = 0.0;
    TransportContinuity continuity;
    int numSamples = 1;
    int keysShift = 0;
    int pendingShift = 0;
    int appliedShift = 0;
    SongPosition song {};
    Glide glide {};
    bool wasPlaying = false;

    std::array<HeadState, numHeads> heads {};
    std::array<StepPlan, numHeads> stepPlans {};

    // Inside the event loop: each head's earliest event (EventKind::none for none). Only a head's own events change
    // its state, so it is found again only for the head whose event was handled.
    std::array<Event, numHeads> headEvent {};

    NoteLedger notes;

    EngineStatus status;

    // Room for a block's messages, made in prepare() for a host buffer that has less (see outputFor).
    juce::MidiBuffer reservedMidi;
    const uint8_t* roomyStorage = nullptr;
};

} // namespace ov

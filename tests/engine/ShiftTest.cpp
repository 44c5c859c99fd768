/*
 * Checks the transposition in scale steps that comes from the shift knob and from incoming MIDI
 * notes. A played note is turned into a shift and latched while keys is on, then added to the
 * knob; the sum stays pending until the next step, the next bar line, a start or a jump, and a
 * stopped engine takes it over at once. The tests read the latched and the applied value from the
 * status and confirm the result in the notes played.
 */
#include "EngineHarness.h"
#include "TestSetups.h"

#include "engine/SongPosition.h"

#include <gtest/gtest.h>

namespace
{

using namespace ov::test;

// The shift counts scale notes from the root in the octave at 60, and a note between two scale
// notes takes the lower one: in C major, 61 counts as 60 and gives 0. Results are limited to two
// octaves of a seven-note scale, so 86 would be 15 but gives 14.
TEST (Keys, PlayedNoteGivesScaleStepsFromTheRootAtC3)
{
    const struct
    {
        int root;
        int scale;
        int note;
        int shift;
    } cases[] = {
        { 0, 0, 60, 0 },  { 0, 0, 64, 2 },   { 0, 0, 61, 0 },  { 0, 0, 59, -1 }, { 0, 0, 72, 7 },
        { 0, 0, 84, 14 }, { 0, 0, 86, 14 },  { 0, 0, 48, -7 }, { 0, 0, 0, -14 }, { 0, 0, 127, 14 },
        { 2, 8, 62, 0 },  { 2, 8, 65, 1 },   { 2, 8, 74, 5 },  { 2, 8, 61, -1 }, { 11, 0, 59, -7 },
        { 0, 7, 66, 2 },  { 0, 99, 63, 1 },  // scale index clamped to Minor Pent
    };
    for (const auto& c : cases)
        EXPECT_EQ (ov::keysShiftForNote (c.note, c.root, c.scale), c.shift) << "root " << c.root << " scale " << c.scale << " note " << c.note;
}

// This is the latched part alone; the applied shift also contains the knob and lags behind while a
// change is pending.
int keysShiftOf (const EngineHarness& h) { return h.engine.getStatus().keysShift.load(); }
int appliedShiftOf (const EngineHarness& h) { return h.engine.getStatus().appliedShift.load(); }

TEST (Keys, LatchedNoteShiftsTheSequenceFromTheStart)
{
    LadderHarness h;
    h.params.keys = true;
    h.sendNoteOn (0, 64, 100);
    h.playQuarters (0.75);

    EXPECT_EQ (notesOf (noteOns (h.events)), (std::vector<int> { ladderNotes[2], ladderNotes[3], ladderNotes[4] }));
    EXPECT_EQ (keysShiftOf (h), 2);
    EXPECT_EQ (appliedShiftOf (h), 2);
}

TEST (Keys, OnlyNoteOnsWithVelocityCountAndTheShiftStaysAfterRelease)
{
    LadderHarness h;
    h.params.keys = true;
    // Event times count from the start of the run, not from the current block. The later notes at
    // 2100 and 2600 therefore belong to the blocks starting at 2048 and 2560.
    h.sendNoteOn (100, 64, 100);
    h.sendNoteOff (700, 64);
    // Note 67 would give a shift of 4, so a latched 2 afterwards proves that velocity 0 was
    // treated as a release.
    h.sendNoteOn (1300, 67, 0);
    h.idle (2048);
    EXPECT_EQ (keysShiftOf (h), 2) << "note-off and velocity 0 leave the latched shift";

    h.sendNoteOn (2100, 62, 90, 10);
    h.idle (512);
    EXPECT_EQ (keysShiftOf (h), 1) << "any channel counts";

    h.sendNoteOn (2600, 64, 90);
    h.sendNoteOn (2700, 67, 90);
    h.idle (512);
    EXPECT_EQ (keysShiftOf (h), 4) << "the last note of a block wins";
    EXPECT_EQ (appliedShiftOf (h), 4) << "a stopped engine applies the pending shift at once";
    EXPECT_TRUE (h.events.empty()) << "incoming MIDI never passes through";
}

TEST (Keys, SwitchingKeysOffForgetsTheShift)
{
    LadderHarness h;
    h.params.keys = true;
    h.sendNoteOn (0, 64, 100);
    h.idle (512);
    ASSERT_EQ (keysShiftOf (h), 2);

    h.params.keys = false;
    h.sendNoteOn (600, 67, 100);
    h.idle (512);
    EXPECT_EQ (keysShiftOf (h), 0);

    h.params.keys = true;
    h.idle (512);
    EXPECT_EQ (keysShiftOf (h), 0) << "notes played while keys was off are not remembered";
}

// Note 86 counts as 14 and note 0 as -14 before the knob is added, which puts the sum at 28 or -28
// when the knob is at the same end.
TEST (Keys, PendingShiftAddsKnobAndKeysClamped)
{
    const struct
    {
        int knob;
        int note;
        int applied;
    } cases[] = { { 3, 86, 17 }, { 14, 86, 28 }, { -14, 0, -28 }, { -2, 64, 0 } };

    for (const auto& c : cases)
    {
        LadderHarness h;
        h.params.keys = true;
        h.params.shift = c.knob;
        h.sendNoteOn (0, c.note, 100);
        h.idle (512);
        EXPECT_EQ (appliedShiftOf (h), c.applied) << "knob " << c.knob << " note " << c.note;
    }
}

TEST (Keys, IncomingNotesNeverReachTheOutputWhilePlaying)
{
    for (bool keys : { false, true })
    {
        LadderHarness h;
        h.params.keys = keys;
        for (int k = 0; k < 8; ++k)
            h.sendNoteOn (1000 + 3000 * k, 100, 100);
        // With keys on, the incoming notes change the pitches, yet the run must still give one
        // note-on for each of its four steps.
        h.playQuarters (1.0);
        EXPECT_TRUE (eventsForNote (h.events, 100).empty());
        EXPECT_EQ (noteOns (h.events).size(), 4u);
    }
}

struct LatchCase
{
    const char* what;
    double ppqPerBar;
    int shiftAt;
    // Both positions are in quarter notes from the start: where the knob moves, and the first step
    // that must sound with the new shift.
    double changeAt;
    double firstShifted;
};

TEST (ShiftLatch, NewShiftReachesTheNextStepOrWaitsForTheBarLine)
{
    const LatchCase cases[] = {
        { "4/4, next bar: the step at 8.0 is the first shifted", 4.0, ov::shiftAtNextBar, 5.3, 8.0 },
        { "4/4, next step", 4.0, ov::shiftAtNextStep, 5.3, 5.5 },
        { "4/4, change at a bar line", 4.0, ov::shiftAtNextBar, 8.0, 8.0 },
        { "7/8: bars of 3.5 quarters", 3.5, ov::shiftAtNextBar, 0.1, 3.5 },
        { "6/8: bars of 3 quarters", 3.0, ov::shiftAtNextBar, 3.1, 6.0 },
    };

    for (const auto& c : cases)
    {
        Transport t;
        t.ppqPerBar = c.ppqPerBar;
        EngineHarness h (t);
        useLadderScore (h.score, h.params);
        soloHead (h.params, 0);
        useOneDegree (h.score, 0);
        h.params.shiftAt = c.shiftAt;

        h.playUntil (c.changeAt);
        h.params.shift = 2;
        // Stopping just short of the expected step catches a shift applied too early. When the
        // change is made at 8.0 itself, this target already lies behind the position reached.
        h.playUntil (c.firstShifted - 0.01);
        if (c.shiftAt == ov::shiftAtNextBar)
        {
            EXPECT_EQ (appliedShiftOf (h), 0) << c.what << ": still waiting for the bar line";
        }
        h.playUntil (c.firstShifted + 2.0);
        EXPECT_EQ (appliedShiftOf (h), 2) << c.what;

        const auto ons = noteOns (h.events);
        // Four steps per quarter from position 0, with the step at the end position not yet
        // rendered: 8.0 + 2.0 gives 40. A knob change must neither add nor drop a note.
        ASSERT_EQ (ons.size(), (size_t) std::llround ((c.firstShifted + 2.0) * 4)) << c.what;
        for (const auto& e : ons)
            EXPECT_EQ (e.data1, e.sample >= h.sampleAt (c.firstShifted) ? 52 : 48) << c.what << ", note-on at sample " << e.sample;
    }
}

TEST (ShiftLatch, StartAndJumpApplyTheShiftAtOnceEvenAtNextBar)
{
    Transport t;
    // Neither 1.0 nor the later jump target 1.6 is on a bar line, so a shift that waited for the
    // next bar would leave the first note at 48.
    t.startPpq = 1.0;
    EngineHarness h (t);
    useLadderScore (h.score, h.params);
    soloHead (h.params, 0);
    useOneDegree (h.score, 0);
    h.params.shiftAt = ov::shiftAtNextBar;
    h.params.shift = 2;
    h.playQuarters (0.5);
    EXPECT_EQ (noteOns (h.events).front().data1, 52) << "start";

    h.params.shift = -1;
    // Taken before the jump, so that the search below starts after the notes of the first run.
    const int64_t jump = h.samplesRendered;
    h.jumpTo (1.6);
    h.playQuarters (0.5);
    EXPECT_EQ (noteOns (h.eventsSince (jump)).front().data1, 47) << "jump";
}

} // namespace

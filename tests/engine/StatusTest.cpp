/*
 * Checks the values the engine publishes about itself: the step, note and trigger count of a head,
 * the running flag, the song position and the shifts. The tests compare them before playback,
 * during it and after a stop, where -1 means no step, no sounding note or no song slot.
 */
#include "EngineHarness.h"
#include "TestSetups.h"

#include <gtest/gtest.h>

namespace
{

using namespace ov::test;

TEST (Status, BeforeTheHostEverPlays)
{
    EngineHarness h;
    const auto& status = h.engine.getStatus();
    for (int head = 0; head < ov::numHeads; ++head)
    {
        EXPECT_EQ (status.headStep[(size_t) head].load(), -1);
        EXPECT_EQ (status.headNote[(size_t) head].load(), -1);
        EXPECT_EQ (status.headTriggers[(size_t) head].load(), 0u);
    }
    EXPECT_FALSE (status.running.load());
    EXPECT_EQ (status.songSlot.load(), -1);
    EXPECT_EQ (status.songBar.load(), 0);
    EXPECT_EQ (status.appliedShift.load(), 0);
    EXPECT_EQ (status.keysShift.load(), 0);
    EXPECT_EQ (status.slotShift.load(), 0);
}

TEST (Status, RunningHeadsShowTheirStepAndSoundingNote)
{
    EngineHarness h;
    useLadderScore (h.score, h.params);
    soloHead (h.params, 0);
    const auto& status = h.engine.getStatus();

    h.play (6000 + 1000); // step 1 sounds
    EXPECT_TRUE (status.running.load());
    EXPECT_EQ (status.headStep[0].load(), 1);
    EXPECT_EQ (status.headNote[0].load(), ladderNotes[1]);
    EXPECT_EQ (status.headStep[1].load(), -1) << "a head that never played has no step";

    // The run now stands at sample 11200, which is 100 past the end of step 1's note and 800
    // before step 2. The step must stay visible although its note is over.
    h.play (5100 - 1000 + 100); // step 1's note ended at 6000 + 5100
    EXPECT_EQ (status.headStep[0].load(), 1);
    EXPECT_EQ (status.headNote[0].load(), -1) << "an ended note reads -1";
}

TEST (Status, TriggerCountersCountEveryNoteOfEachHead)
{
    EngineHarness h;
    useLadderScore (h.score, h.params);
    const int speeds[] = { speed::oneX, speed::twoX, speed::halfX, speed::threeX };
    for (int head = 0; head < ov::numHeads; ++head)
        h.params.heads[(size_t) head] = ov::HeadParams { true, speeds[head], ov::dirForward, head - 1, 1.0f, 100 };
    h.score.layer[ov::layerRatchet][0].store (1.0f); // four hits on step 0
    h.playQuarters (1.0);

    // One quarter has 4, 8, 2 and 12 steps at the four speeds. Step 0 adds 4 for its ratchet hits
    // and each later step adds 1, so the head at 3x reaches 4 + 11 = 15.
    const uint32_t expected[] = { 4 + 3, 4 + 7, 4 + 1, 4 + 11 };
    for (int head = 0; head < ov::numHeads; ++head)
        EXPECT_EQ (h.engine.getStatus().headTriggers[(size_t) head].load(), expected[head]) << "head " << head;
}

TEST (Status, ShiftsAreShownWhilePlayingAndStopped)
{
    EngineHarness h;
    h.params.keys = true;
    h.params.shift = -3;
    h.sendNoteOn (0, 67, 100); // +4
    h.play (512);
    EXPECT_EQ (h.engine.getStatus().keysShift.load(), 4);
    EXPECT_EQ (h.engine.getStatus().appliedShift.load(), 1);

    // The latched +4 survives the stop and the knob change is taken over at once, so the applied
    // shift goes from -3 + 4 = 1 to 0 + 4 = 4.
    h.params.shift = 0;
    h.stop();
    EXPECT_EQ (h.engine.getStatus().appliedShift.load(), 4);
}

} // namespace

#include "EngineHarness.h"
#include "TestSetups.h"

#include <gtest/gtest.h>

namespace
{

using namespace ov::test;

// One head at "4x" and "1/32" with three ratchet hits: a step every 750 samples, and six events per step
// (three hits, three note ends), each writing one message. 4096 events end four events into grid step
// 682 (2048 note-ons, 2048 note-offs), with that step's third hit still to come.
TEST (EventCap, LoopStopsAt4096EventsAndPendingHitsPlayAtTheNextBlockStart)
{
    Transport t;
    t.blockSize = 600375; // 25.015625 quarter notes: far more than 4096 events' worth
    EngineHarness h (t);
    useLadderScore (h.score, h.params);
    soloHead (h.params, 0, speed::fourX);
    h.params.rate = rate::thirtySecond;
    setLayer (h.score, ov::layerRatchet, 2.0f / 3.0f);

    h.play (t.blockSize);
    const auto firstBlock = h.events;
    EXPECT_EQ (noteOns (firstBlock).size(), 2048u);
    EXPECT_EQ (noteOffs (firstBlock).size(), 2048u);
    const int capNote = ladderNotes[682 % 16];
    EXPECT_EQ (firstBlock.back(), noteOff (682 * 750 + 250 + 213, capNote)) << "nothing after the 4096th event";

    h.transport.blockSize = 1000;
    h.play (1000);
    const auto next = h.eventsSince (t.blockSize);
    ASSERT_GE (next.size(), 3u);
    EXPECT_EQ (next[0], noteOn (t.blockSize, capNote, 100)) << "the pending hit, at offset 0";
    EXPECT_EQ (next[1], noteOff (t.blockSize + 213, capNote));
    EXPECT_EQ (next[2].sample, t.blockSize + 375) << "grid steps resume at the next grid point";

    h.stop();
    EXPECT_EQ (notesLeftSounding (h.events), 0);
}

} // namespace

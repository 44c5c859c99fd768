/*
 * Checks the song chain, in which slots with a number of bars and a shift follow one another along
 * the host's position. The first tests call the position function directly for looping, holding,
 * skipped slots and an empty chain. The later ones play the chain through the engine and check
 * that the slot shift reaches the notes and the status at the right bar, whatever the block size.
 */
#include "EngineHarness.h"
#include "TestSetups.h"

#include "engine/SongPosition.h"

#include <gtest/gtest.h>

namespace
{

using namespace ov::test;

// Slots 1, 2, 3 with 4, 0 and 2 bars and shifts 0, +5, -3; the rest skipped.
void useThreeSlotChain (ov::Score& score)
{
    // Slot index 1 has no bars, so its +5 must not show up in a result. The chain is 6 bars long:
    // bars 0 to 3 use shift 0, bars 4 and 5 use -3.
    const int bars[] = { 4, 0, 2 };
    const int shifts[] = { 0, 5, -3 };
    for (int slot = 0; slot < ov::numSongSlots; ++slot)
    {
        score.songBars[(size_t) slot].store (slot < 3 ? bars[slot] : 0);
        score.songShift[(size_t) slot].store (slot < 3 ? shifts[slot] : 0);
    }
}

struct SongCase
{
    double ppq;
    double ppqPerBar;
    int songEnd;
    int slot;
    // Counted from the start of the chain, not of the slot, so slot 2 begins at bar 4.
    int bar;
    int slotShift;
};

// The bar is the position divided by the bar length, rounded down; looping then wraps it at 6 and
// holding stops it at 5. At 47.5 in 4/4 this gives bar 11, which wraps to 5. Positions before 0
// read as bar 0 and do not wrap to the end of the chain.
TEST (SongChain, PositionFollowsTheBarsOfTheSlotsThatAreNotSkipped)
{
    const SongCase cases[] = {
        { 0.0, 4.0, ov::songEndLoop, 0, 0, 0 },      { 15.99, 4.0, ov::songEndLoop, 0, 3, 0 },
        { 16.0, 4.0, ov::songEndLoop, 2, 4, -3 },    { 23.99, 4.0, ov::songEndLoop, 2, 5, -3 },
        { 24.0, 4.0, ov::songEndLoop, 0, 0, 0 },     { 24.0, 4.0, ov::songEndHoldLast, 2, 5, -3 },
        { 47.5, 4.0, ov::songEndLoop, 2, 5, -3 },    { 1000.0, 4.0, ov::songEndHoldLast, 2, 5, -3 },
        { 1000.0, 4.0, 7, 2, 5, -3 },                // any end value other than Loop holds
        { -3.0, 4.0, ov::songEndLoop, 0, 0, 0 },     { -100.0, 4.0, ov::songEndHoldLast, 0, 0, 0 },
        { 14.0, 3.5, ov::songEndLoop, 2, 4, -3 },    // 7/8: bar 4 starts at 14
        { 13.9, 3.5, ov::songEndLoop, 0, 3, 0 },
    };

    ov::Score score;
    useThreeSlotChain (score);
    ov::EngineParams params;
    params.song = true;
    for (const auto& c : cases)
    {
        params.songEnd = c.songEnd;
        const auto p = ov::songPositionAt (c.ppq, c.ppqPerBar, params, score);
        EXPECT_EQ (p.slot, c.slot) << "position " << c.ppq << " end " << c.songEnd;
        EXPECT_EQ (p.bar, c.bar) << "position " << c.ppq << " end " << c.songEnd;
        EXPECT_EQ (p.slotShift, c.slotShift) << "position " << c.ppq << " end " << c.songEnd;
        EXPECT_EQ (p.totalBars, 6);
    }
}

TEST (SongChain, OffOrEmptyChainContributesNothing)
{
    ov::Score score;
    useThreeSlotChain (score);
    ov::EngineParams params;
    params.song = false;
    // Position 17.0 is in bar 4, where the running chain would give slot 2 and shift -3, so the
    // neutral values show that the chain was ignored.
    const auto off = ov::songPositionAt (17.0, 4.0, params, score);
    EXPECT_EQ (off.slot, -1);
    EXPECT_EQ (off.bar, 0);
    EXPECT_EQ (off.totalBars, 0);
    EXPECT_EQ (off.slotShift, 0);

    params.song = true;
    for (auto& bars : score.songBars)
        bars.store (0);
    const auto empty = ov::songPositionAt (17.0, 4.0, params, score);
    EXPECT_EQ (empty.slot, -1);
    EXPECT_EQ (empty.totalBars, 0);
    EXPECT_EQ (empty.slotShift, 0);
}

TEST (SongChain, SkippedFirstSlotStartsTheChainAtTheNextOne)
{
    ov::Score score;
    score.songBars[0].store (0);
    score.songBars[3].store (2);
    score.songShift[3].store (4);
    ov::EngineParams params;
    params.song = true;
    const auto p = ov::songPositionAt (0.0, 4.0, params, score);
    EXPECT_EQ (p.slot, 3);
    EXPECT_EQ (p.slotShift, 4);
}

// One quarter-note step per block: degree 3 (F3 in C major from C2) moved by the slot shift.
struct ChainHarness : LadderHarness
{
    // The base class sets up its ladder score first and this body then overwrites it. Degree 3
    // sounds as 53 in slot 0, and as degree 0, note 48, under the -3 of slot 2.
    ChainHarness (int songEnd, int blockSize) : LadderHarness (blockOf (blockSize))
    {
        useOneDegree (score, 3);
        useThreeSlotChain (score);
        params.rate = rate::quarter;
        params.song = true;
        params.songEnd = songEnd;
        params.shiftAt = ov::shiftAtNextBar; // the slot shift is not latched
    }

    // Static because its result is passed to the base constructor, before this object's own part
    // exists.
    static Transport blockOf (int blockSize)
    {
        Transport t;
        t.blockSize = blockSize;
        return t;
    }
};

TEST (SongChain, EachStepPlaysTheShiftOfTheBarItFallsIn)
{
    // A block of 240000 samples is ten quarters, so the change at quarter 16 falls inside a block.
    // The shift must therefore be looked up for the step's own position and not once per block.
    for (int blockSize : { 512, 48000, 240000 })
        for (int songEnd : { ov::songEndLoop, ov::songEndHoldLast })
        {
            ChainHarness h (songEnd, blockSize);
            h.playQuarters (32.0);

            const auto ons = noteOns (h.events);
            ASSERT_EQ (ons.size(), 32u);
            for (int q = 0; q < 32; ++q)
            {
                const int bar = q / 4;
                // The 32 quarters are 8 bars, two more than the chain. Bars 6 and 7 return to slot
                // 0 when looping and stay in slot 2 when holding.
                const bool lastSlot = (bar >= 4 && bar < 6) || (songEnd == ov::songEndHoldLast && bar >= 6);
                EXPECT_EQ (ons[(size_t) q].data1, lastSlot ? 48 : 53) << "quarter " << q << " end " << songEnd << " block " << blockSize;
            }
        }
}

TEST (SongChain, StatusShowsSlotAndBarOfTheLastStep)
{
    // A block of 24000 samples is one quarter and contains one step, so the status can be checked
    // after every step.
    ChainHarness h (ov::songEndLoop, 24000);
    const auto& status = h.engine.getStatus();
    const int expectedSlot[] = { 0, 0, 0, 0, 2, 2, 0, 0 };
    for (int q = 0; q < 32; ++q)
    {
        h.playQuarters (1.0);
        const int bar = (q / 4) % 6;
        EXPECT_EQ (status.songSlot.load(), expectedSlot[q / 4]) << "quarter " << q;
        EXPECT_EQ (status.songBar.load(), bar) << "quarter " << q;
        EXPECT_EQ (status.slotShift.load(), expectedSlot[q / 4] == 2 ? -3 : 0) << "quarter " << q;
    }

    // Stopping clears the song values, so the last slot played does not remain on display.
    h.stop();
    EXPECT_EQ (status.songSlot.load(), -1);
    EXPECT_EQ (status.songBar.load(), 0);
    EXPECT_EQ (status.slotShift.load(), 0);
}

TEST (SongChain, DefaultScoreChainChangesNothing)
{
    EngineHarness plain;
    EngineHarness withSong;
    withSong.params.song = true;
    // Twenty quarters end in host bar 4, far enough for the default chain to have wrapped once.
    plain.playQuarters (20.0);
    withSong.playQuarters (20.0);
    EXPECT_EQ (withSong.events, plain.events);
    EXPECT_EQ (withSong.engine.getStatus().songSlot.load(), 0);
    EXPECT_EQ (withSong.engine.getStatus().songBar.load(), 0) << "bar 4 of the host is bar 0 of a four-bar chain";
    EXPECT_EQ (plain.engine.getStatus().songSlot.load(), -1);
    EXPECT_EQ (plain.engine.getStatus().slotShift.load(), 0);
}

} // namespace

// The editable readouts of the real panel, reached by position: SHIFT and the song slots.
#include "PanelFixture.h"
#include "ProcessorTestAccess.h"

#include "ui/displays/ParamReadout.h"
#include "ui/displays/SevenSeg.h"

namespace ov::test
{
namespace
{
namespace layout = ui::layout;

// The helpers read the parameter and the score themselves, not the displays, so an edit can be
// checked before the timer has ticked. Slots count from 0 here and from 1 in messages and
// component names.
class PanelReadoutTest : public PanelFixture
{
protected:
    int shiftParameter() { return juce::roundToInt (param ("shift").convertFrom0to1 (param ("shift").getValue())); }

    static juce::Point<float> shiftReadout() { return centreOf (layout::shiftReadout.bounds); }
    static juce::Point<float> slotShift (int slot) { return centreOf (layout::songShiftReadout (slot).bounds); }
    static juce::Point<float> slotBars (int slot) { return centreOf (layout::songBarsReadout (slot).bounds); }

    int bars (int slot) const { return processor.getScore().songBars[(size_t) slot].load(); }
    int songShift (int slot) const { return processor.getScore().songShift[(size_t) slot].load(); }
};

TEST_F (PanelReadoutTest, ShiftReadoutDragsWheelsAndDoubleClicksThroughTheProcessor)
{
    setParameter (processor, "shift", 0);
    // Emptied so that the balance check sees the drag's gestures and not the setup's.
    recorder.clear();

    mouse.press (shiftReadout());
    // Ten units make one step, and 25 give +2.
    mouse.dragTo (shiftReadout().translated (0, -25));
    EXPECT_EQ (shiftParameter(), 2);
    EXPECT_EQ (messageLine(), "SHIFT +2 STEPS");
    // This point is 10 units below the press, which is one step under the starting 0, although the
    // pointer has come down 35 from its last place.
    mouse.dragTo (shiftReadout().translated (0, 10));
    mouse.release();
    EXPECT_EQ (shiftParameter(), -1);
    EXPECT_EQ (messageLine(), "SHIFT -1 STEP");
    EXPECT_TRUE (recorder.gesturesBalanced());

    tick();
    EXPECT_EQ (find<ui::SevenSeg> ("shift").getValue(), -1);

    mouse.wheel (shiftReadout(), 0.2f);
    EXPECT_EQ (shiftParameter(), 0);

    mouse.press (shiftReadout());
    // 400 units would be 40 steps; the value stops at 14.
    mouse.dragTo (shiftReadout().translated (0, -400)); // far beyond the range
    mouse.release();
    EXPECT_EQ (shiftParameter(), 14);

    mouse.doubleClick (shiftReadout());
    EXPECT_EQ (shiftParameter(), 0);
    EXPECT_EQ (messageLine(), "SHIFT 0 STEPS");
}

TEST_F (PanelReadoutTest, SongSlotReadoutsEditTheScoreAndSayWhat)
{
    // Both start values differ from what a double-click gives, so the checks cannot pass by
    // chance. That value depends on the slot: 4 bars for the first, 0 for the second.
    ProcessorTestAccess::score (processor).songBars[0].store (1);
    ProcessorTestAccess::score (processor).songBars[1].store (3);

    mouse.doubleClick (slotBars (0));
    EXPECT_EQ (bars (0), 4);
    EXPECT_EQ (messageLine(), "SLOT 1  4 BARS");

    mouse.doubleClick (slotBars (1));
    EXPECT_EQ (bars (1), 0);
    EXPECT_EQ (messageLine(), "SLOT 2  0 BARS (SKIPPED)");

    mouse.press (slotShift (2));
    mouse.dragTo (slotShift (2).translated (0, -30));
    mouse.release();
    EXPECT_EQ (songShift (2), 3);
    EXPECT_EQ (messageLine(), "SLOT 3  SHIFT +3");

    mouse.press (slotBars (7));
    // 1000 units would be 100 bars; the count stops at 16.
    mouse.dragTo (slotBars (7).translated (0, -1000));
    mouse.release();
    EXPECT_EQ (bars (7), 16);

    mouse.wheel (slotShift (4), -0.2f);
    EXPECT_EQ (songShift (4), -1);
    EXPECT_EQ (messageLine(), "SLOT 5  SHIFT -1");
    EXPECT_EQ (processor.getPresetIndex(), -1);

    // The timer shows what was stored: a slot with no bars has a blank shift readout.
    tick();
    EXPECT_EQ (find<ui::SevenSeg> ("songBars2").getValue(), 0);
    EXPECT_TRUE (find<ui::SevenSeg> ("songShift2").isBlank());
    EXPECT_EQ (find<ui::SevenSeg> ("songShift3").getValue(), 3);
    EXPECT_EQ (find<ui::SevenSeg> ("songBars8").getValue(), 16);
    EXPECT_TRUE (find<ui::SevenSeg> ("program").isBlank());
}

// Each head's channel readout on the panel: it shows the channel from the first tick, edits it as the
// other readouts edit theirs, names it on the message line, and follows what the host sets within a tick.
TEST_F (PanelReadoutTest, ChannelReadoutsShowAndEditEachHeadsChannel)
{
    for (int head = 0; head < numHeads; ++head)
        EXPECT_EQ (find<ui::ParamReadout> (layout::channelReadouts[(size_t) head].name).getShownValue(), 1) << head;

    const auto channelC = centreOf (layout::channelReadouts[2].bounds);
    auto channel = [this] (const char* id) { return juce::roundToInt (param (id).convertFrom0to1 (param (id).getValue())); };

    recorder.clear();
    mouse.press (channelC);
    // 42 units up make four whole steps, so channel 1 becomes 5.
    mouse.dragTo (channelC.translated (0, -42));
    EXPECT_EQ (channel ("h3_ch"), 5);
    EXPECT_EQ (messageLine(), "HEAD C CHANNEL  5");
    mouse.release();
    EXPECT_TRUE (recorder.gesturesBalanced());
    EXPECT_EQ (find<ui::ParamReadout> ("channelC").getShownValue(), 5);
    // The loop at the start found these three on channel 1, hence a sum of 3.
    EXPECT_EQ (channel ("h1_ch") + channel ("h2_ch") + channel ("h4_ch"), 3) << "the other heads stay where they were";

    mouse.wheel (channelC, 0.2f);
    EXPECT_EQ (channel ("h3_ch"), 6);
    mouse.doubleClick (channelC);
    EXPECT_EQ (channel ("h3_ch"), 1);

    setParameter (processor, "h4_ch", 14.0f);
    // The display takes up a host change on the timer, unlike the drag, whose 5 was showing
    // without a tick.
    tick();
    EXPECT_EQ (find<ui::ParamReadout> ("channelD").getShownValue(), 14) << "host automation shows within a tick";
}

TEST_F (PanelReadoutTest, ReadoutsStillAnswerAtOtherWindowSizes)
{
    for (const auto scale : { 0.6, 1.5 })
    {
        editor->setSize (juce::roundToInt (1360 * scale), juce::roundToInt (920 * scale));
        // Put back to 2 for each size; otherwise the second pass would start from 3 and the wheel
        // would give 4.
        ProcessorTestAccess::score (processor).songBars[5].store (2);
        // The point stays in panel units at both sizes, 816 by 552 and 2040 by 1380, so it has to
        // be scaled with the window to reach the readout.
        mouse.wheel (slotBars (5), 0.2f);
        EXPECT_EQ (bars (5), 3) << scale;
        EXPECT_EQ (messageLine(), "SLOT 6  3 BARS") << scale;
    }
}
} // namespace
} // namespace ov::test

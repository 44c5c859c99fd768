/*
 * Works the shift readout and the song slot readouts with a simulated mouse and checks what a
 * drag, a double click or a wheel turn leaves in the processor. The readouts write straight to the
 * processor, the first to a host parameter and the others to a slot of the score, so results are
 * read back there. Along the way the tests count what is reported: onChange calls and host events
 * for the shift, messages for the slots. Starting values have to be set before the mouse is used,
 * and the event recorder cleared after that.
 */
#include "WidgetFixture.h"
#include "ProcessorTestAccess.h"

#include "ProcessorSettings.h"

#include "ui/displays/ShiftReadout.h"
#include "ui/displays/SongReadout.h"

namespace ov::test
{
namespace
{
class ReadoutTest : public WidgetFixture
{
protected:
    // The parameter holds a normalised value; converting it back gives a float, hence the
    // rounding.
    int shift() { return juce::roundToInt (param ("shift").convertFrom0to1 (param ("shift").getValue())); }

    void setShift (int v)
    {
        setParameter (processor, "shift", (float) v);
        // Setting the start value produces host events too; they are dropped so that the counts
        // begin with the drag.
        recorder.clear();
    }
};

struct ShiftDrag
{
    int start;
    std::vector<float> drags;   // vertical distances from the press, one drag event each
    int result;
    int changes;                // onChange calls and host value changes, one per change of the parameter
};

TEST_F (ReadoutTest, ShiftReadoutDragsOneStepPerTenPixelsUpIncreasing)
{
    // Ten pixels make one step, and parts of a step are cut off towards zero: 25 up gives 2, 19
    // down gives -1. Distances count from the press and not from the last event, so 20 down and
    // then 20 up goes to -2 and on to 2. The range is -14 to 14: from -12, 45 down would be -16
    // and stops at -14.
    const ShiftDrag cases[] = {
        { 0, { -25.0f }, 2, 1 },
        { 0, { 10.0f }, -1, 1 },
        { 0, { -9.0f, 9.4f }, 0, 0 },
        { 0, { -12.0f, -25.0f, -31.0f }, 3, 3 },
        { 0, { 19.0f }, -1, 1 },
        { 0, { 20.0f, -20.0f }, 2, 2 },          // back through the start in one event
        { 5, { -500.0f, -600.0f }, 14, 1 },      // clamped; the second event changes nothing
        { -3, { 9.0f }, -3, 0 },
        { -12, { 45.0f }, -14, 1 },
    };

    ui::ShiftReadout readout (processor);
    readout.setBounds (0, 0, 104, 50);
    MouseDriver mouse (readout);
    int changes = 0;
    readout.onChange = [&] { ++changes; };

    for (const auto& c : cases)
    {
        setShift (c.start);
        // Zeroed after the start value is set, so that setting it cannot be counted.
        changes = 0;
        mouse.press (50, 25);

        for (auto dy : c.drags)
            mouse.dragBy (0, dy);

        mouse.release();
        EXPECT_EQ (shift(), c.result) << "from " << c.start;
        EXPECT_EQ (changes, c.changes) << "from " << c.start;
        // One host gesture from the press to the release, however far the drag went.
        EXPECT_EQ (recorder.count (HostEvent::begin), 1) << "from " << c.start;
        EXPECT_EQ (recorder.count (HostEvent::end), 1) << "from " << c.start;
        // The drags that stay under ten pixels have a gesture as well, with no value inside it.
        EXPECT_EQ (recorder.count (HostEvent::value), c.changes) << "from " << c.start;
        EXPECT_TRUE (recorder.gesturesBalanced());
    }
}

TEST_F (ReadoutTest, ShiftReadoutDoubleClickReturnsToZeroAndTheWheelStepsByOne)
{
    ui::ShiftReadout readout (processor);
    readout.setBounds (0, 0, 104, 50);
    MouseDriver mouse (readout);
    int changes = 0;
    readout.onChange = [&] { ++changes; };

    setShift (-6);
    mouse.doubleClick (50, 25);
    EXPECT_EQ (shift(), 0);
    EXPECT_EQ (changes, 1);

    mouse.wheel (0.1f);   // 0.6 so far
    EXPECT_EQ (shift(), 0);
    // Together the two turns make 1.2 steps, which is enough for one.
    mouse.wheel (0.1f);
    EXPECT_EQ (shift(), 1);
    mouse.wheel (-0.2f);
    EXPECT_EQ (shift(), 0);
    // At the rate above this is worth three steps, yet one wheel event moves the value by one.
    mouse.wheel (-0.5f);
    EXPECT_EQ (shift(), -1);
    // One change from the double click and three from the wheel; the turn that stayed below a step
    // is not reported.
    EXPECT_EQ (changes, 4);
    EXPECT_TRUE (recorder.gesturesBalanced());
}

TEST_F (ReadoutTest, ReadoutsTakeThePointerWithAnUpDownCursorAndPlainOnesDoNot)
{
    ui::ShiftReadout shiftReadout (processor);
    ui::SongReadout songReadout (processor, 2, true);
    ui::SevenSeg plain (2, false);

    for (juce::Component* c : { (juce::Component*) &shiftReadout, (juce::Component*) &songReadout })
    {
        // Starts as the opposite of what is expected, so a call that left it alone would fail the
        // test.
        bool self = false, children = true;
        c->getInterceptsMouseClicks (self, children);
        EXPECT_TRUE (self);
        EXPECT_EQ (c->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
    }

    bool self = true, children = true;
    plain.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_EQ (shiftReadout.getDigits(), 3);
    EXPECT_TRUE (shiftReadout.getIsSigned());
    EXPECT_EQ (songReadout.getDigits(), 2);
    EXPECT_FALSE (songReadout.getIsSigned());
}

//==============================================================================
class SongReadoutTest : public ReadoutTest
{
protected:
    SongReadoutTest()
    {
        for (int s = 0; s < numSongSlots; ++s)
        {
            // Written directly to the score and not through a readout, so the set-up sends no
            // message. The first slot differs from the others, as its double-click value does.
            ProcessorTestAccess::score (processor).songBars[(size_t) s].store (s == 0 ? 4 : 2);
            ProcessorTestAccess::score (processor).songShift[(size_t) s].store (0);
        }

        // A valid program index, so that an edit shows by turning it into -1.
        ProcessorTestAccess::presetIndex (processor).store (5);
    }

    int bars (int slot) const { return processor.getScore().songBars[(size_t) slot].load(); }
    int slotShift (int slot) const { return processor.getScore().songShift[(size_t) slot].load(); }
};

struct SongDrag
{
    int slot;
    bool showsBars;
    std::vector<float> drags;
    int result;
    const char* lastMessage;   // nullptr: nothing stored, nothing said
};

TEST_F (SongReadoutTest, DragEditsTheSlotAndReportsIt)
{
    // Bars run from 0 to 16 and shifts from -14 to 14, at ten pixels a step: 4 bars dragged 30 up
    // give 7, and 90 down would give -5 and stops at 0. Messages number the slots from 1, say
    // "BAR" for a single one and mark 0 bars as skipped.
    const SongDrag cases[] = {
        { 0, true, { -30.0f }, 7, "SLOT 1  7 BARS" },
        { 0, true, { 30.0f }, 1, "SLOT 1  1 BAR" },
        { 0, true, { 20.0f, 40.0f, 90.0f }, 0, "SLOT 1  0 BARS (SKIPPED)" },
        { 1, true, { -500.0f }, 16, "SLOT 2  16 BARS" },
        { 1, true, { -9.0f }, 2, nullptr },
        { 4, false, { 30.0f }, -3, "SLOT 5  SHIFT -3" },
        { 4, false, { -40.0f }, 4, "SLOT 5  SHIFT +4" },
        { 7, false, { 900.0f }, -14, "SLOT 8  SHIFT -14" },
    };

    for (const auto& c : cases)
    {
        // The cases share one processor, so what the last one edited is put back first.
        ProcessorTestAccess::score (processor).songBars[0].store (4);
        ProcessorTestAccess::score (processor).songBars[1].store (2);
        ProcessorTestAccess::score (processor).songShift[(size_t) c.slot].store (0);
        ProcessorTestAccess::presetIndex (processor).store (5);

        ui::SongReadout readout (processor, c.slot, c.showsBars);
        readout.setBounds (0, 0, 60, 34);
        juce::StringArray messages;
        readout.onMessage = [&] (const juce::String& text) { messages.add (text); };
        MouseDriver mouse (readout);

        mouse.press (30, 17);
        for (auto dy : c.drags)
            mouse.dragBy (0, dy);
        // Taken before the last event is repeated, so any message the repetition caused would show
        // as a difference.
        const auto said = messages.size();
        mouse.dragBy (0, c.drags.back());   // a repeated event stores and says nothing
        mouse.release();
        EXPECT_EQ (messages.size(), said);

        EXPECT_EQ (c.showsBars ? bars (c.slot) : slotShift (c.slot), c.result);

        if (c.lastMessage == nullptr)
        {
            EXPECT_TRUE (messages.isEmpty());
            // A drag too short to store anything leaves the program current.
            EXPECT_EQ (processor.getPresetIndex(), 5);
            continue;
        }

        EXPECT_EQ (messages.strings.getLast(), c.lastMessage);
        // Once a slot has changed, the score is no longer the program's own, so the index goes.
        EXPECT_EQ (processor.getPresetIndex(), -1);
        EXPECT_FALSE (readout.isBlank());
        EXPECT_EQ (readout.getValue(), c.result);   // shown at once
    }
}

struct SongDoubleClick
{
    int slot;
    bool showsBars;
    int result;
    const char* message;
};

TEST_F (SongReadoutTest, DoubleClickResetsTheSlot)
{
    // The value to return to depends on the slot: 4 bars for the first, 0 for the second. Shifts
    // go back to 0.
    const SongDoubleClick cases[] = {
        { 0, true, 4, "SLOT 1  4 BARS" },
        { 1, true, 0, "SLOT 2  0 BARS (SKIPPED)" },
        { 0, false, 0, "SLOT 1  SHIFT 0" },
        { 6, false, 0, "SLOT 7  SHIFT 0" },
    };

    for (const auto& c : cases)
    {
        // Neither 9 bars nor a shift of -5 is a reset value, so the reset has to be visible.
        ProcessorTestAccess::score (processor).songBars[(size_t) c.slot].store (9);
        ProcessorTestAccess::score (processor).songShift[(size_t) c.slot].store (-5);
        ui::SongReadout readout (processor, c.slot, c.showsBars);
        readout.setBounds (0, 0, 60, 34);
        juce::StringArray messages;
        readout.onMessage = [&] (const juce::String& text) { messages.add (text); };
        MouseDriver mouse (readout);

        mouse.doubleClick (30, 17);
        EXPECT_EQ (c.showsBars ? bars (c.slot) : slotShift (c.slot), c.result) << c.message;
        EXPECT_EQ (messages, juce::StringArray (c.message));
    }
}

TEST_F (SongReadoutTest, WheelStepsByOneWithinTheRange)
{
    ui::SongReadout readout (processor, 2, true);
    juce::StringArray messages;
    readout.onMessage = [&] (const juce::String& text) { messages.add (text); };
    MouseDriver mouse (readout);

    mouse.wheel (0.1f);
    EXPECT_EQ (bars (2), 2);
    mouse.wheel (0.1f);
    EXPECT_EQ (bars (2), 3);
    // Each turn is worth 1.8 steps and still moves by one, so two of them go from 3 to 1.
    mouse.wheel (-0.3f);
    mouse.wheel (-0.3f);
    EXPECT_EQ (bars (2), 1);
    EXPECT_EQ (messages, juce::StringArray ({ "SLOT 3  3 BARS", "SLOT 3  2 BARS", "SLOT 3  1 BAR" }));

    ProcessorTestAccess::score (processor).songBars[2].store (16);
    mouse.wheel (1.0f);
    EXPECT_EQ (bars (2), 16);
    // The value could not rise, but the wheel still reports it, unlike a repeated drag event,
    // which stays silent.
    EXPECT_EQ (messages.strings.getLast(), "SLOT 3  16 BARS");
}

TEST_F (SongReadoutTest, SetSlotValueClampsToTheReadoutsRange)
{
    ui::SongReadout barsReadout (processor, 3, true);
    ui::SongReadout shiftReadout (processor, 3, false);

    barsReadout.setSlotValue (40);
    shiftReadout.setSlotValue (-40);
    EXPECT_EQ (bars (3), 16);
    EXPECT_EQ (slotShift (3), -14);
    // Now the opposite ends: -2 stops at 0 bars, and 15, just one too many, stops at 14.
    barsReadout.setSlotValue (-2);
    shiftReadout.setSlotValue (15);
    EXPECT_EQ (bars (3), 0);
    EXPECT_EQ (slotShift (3), 14);
    EXPECT_EQ (bars (2), 2);   // neighbours untouched
    EXPECT_EQ (slotShift (4), 0);
}
} // namespace
} // namespace ov::test

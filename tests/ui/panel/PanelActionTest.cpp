// What the panel's keys, the EDIT selector and hovering do, clicked by position on the real panel,
// and how long the message line keeps what they say.
#include "PanelFixture.h"
#include "ProcessorTestAccess.h"

#include "programs/FactoryPrograms.h"
#include "ui/displays/SevenSeg.h"
#include "ui/panel/PanelText.h"

namespace ov::test
{
namespace
{
namespace layout = ui::layout;

class PanelActionTest : public PanelFixture
{
protected:
    // key is an index from the layout table, so a click follows the key if the table moves it.
    juce::Point<float> keyCentre (int key) const { return centreOf (layout::keys[(size_t) key].bounds); }

    // The host value is normalised to 0 to 1; it is converted back to steps and rounded, so float
    // error cannot turn a shift of -1 into a near miss.
    int shiftParameter() { return juce::roundToInt (param ("shift").convertFrom0to1 (param ("shift").getValue())); }

    // Copies the score's degrees into a plain array, so one comparison covers the whole pattern
    // before and after an edit.
    std::array<int, numSteps> degrees() const
    {
        std::array<int, numSteps> d {};
        for (int i = 0; i < numSteps; ++i)
            d[(size_t) i] = degree (i);
        return d;
    }
};

TEST_F (PanelActionTest, ProgramKeysStepThroughTheFactoryProgramsAndNameThem)
{
    ASSERT_EQ (processor.getPresetIndex(), 0);

    // Where the two keys overlap, the press goes to next.
    mouse.click ({ 740, 43 });
    EXPECT_EQ (processor.getPresetIndex(), 1);
    EXPECT_EQ (messageLine(), ui::programMessage (1));
    EXPECT_EQ (processor.getPresetName(), ov::programs::name (1));

    // From index 1 the two presses go to 0 and then wrap to 14, the last program.
    mouse.click ({ 710, 43 });
    mouse.click ({ 710, 43 });
    EXPECT_EQ (processor.getPresetIndex(), 14);
    EXPECT_EQ (messageLine(), "TECHNO  HARMONIC LADDER");

    mouse.click ({ 770, 43 });
    EXPECT_EQ (processor.getPresetIndex(), 0);

    // With no factory program current, next starts at the first and previous at the last.
    ProcessorTestAccess::presetIndex (processor).store (-1);
    // Counting back from -1 as an ordinary index among 15 programs would give 13, so -1 needs its
    // own case to reach 14.
    mouse.click (keyCentre (layout::prevKey));
    EXPECT_EQ (processor.getPresetIndex(), 14);
    ProcessorTestAccess::presetIndex (processor).store (-1);
    mouse.click (keyCentre (layout::nextKey));
    EXPECT_EQ (processor.getPresetIndex(), 0);

    // The displays follow the processor on the timer, so they are read after a tick. The number
    // shown is the index plus one: 0 reads as 1.
    tick();
    EXPECT_EQ (find<ui::SevenSeg> ("program").getValue(), 1);
    EXPECT_EQ (find<ui::TapeLabel> ("tape").text, ov::programs::name (0));
}

TEST_F (PanelActionTest, RotateKeysMoveTheScoreAndTheLaterKeyWinsWhereTheyOverlap)
{
    setParameter (processor, "steps", 16);
    const auto before = degrees();

    mouse.click ({ 436, 655 }); // the overlap
    EXPECT_EQ (messageLine(), "ROTATE RIGHT");
    for (int i = 0; i < numSteps; ++i)
        EXPECT_EQ (degree ((i + 1) % numSteps), before[(size_t) i]) << i;

    // One left undoes one right, so the score matches its copy again; the program index is still
    // -1, because the edits themselves detach the score from its program.
    mouse.click ({ 405, 655 });
    EXPECT_EQ (messageLine(), "ROTATE LEFT");
    EXPECT_EQ (degrees(), before);
    EXPECT_EQ (processor.getPresetIndex(), -1);

    tick();
    EXPECT_TRUE (find<ui::SevenSeg> ("program").isBlank());
}

TEST_F (PanelActionTest, DiceAndClearActOnTheLayerChosenAtEdit)
{
    // EDIT is a selector bound to no parameter: dragging it up three choices picks GATE.
    mouse.press (centreOf ({ 406, 506, 60, 60 }));
    // The 48 units are three choices at 16 units each; a negative y is upwards.
    mouse.dragTo (centreOf ({ 406, 506, 60, 60 }).translated (0, -48));
    mouse.release();
    EXPECT_EQ (processor.getEditLayer(), layerGate);
    EXPECT_EQ (messageLine(), "EDIT  GATE");

    // CLEAR must have something to undo: 0.9 is away from the 0.5 it restores.
    for (int i = 0; i < numSteps; ++i)
        ProcessorTestAccess::score (processor).layer[layerGate][(size_t) i].store (0.9f);

    mouse.click (keyCentre (layout::clearKey));
    EXPECT_EQ (messageLine(), "CLEAR  GATE");
    for (int i = 0; i < numSteps; ++i)
        EXPECT_FLOAT_EQ (layerValue (layerGate, i), 0.5f) << i;

    mouse.click (keyCentre (layout::diceKey));
    EXPECT_EQ (messageLine(), "DICE  NEW GATE");
    // The cleared 0.5 is the baseline. A new value may happen to equal it, so one changed step is
    // enough to pass.
    int changed = 0;
    for (int i = 0; i < numSteps; ++i)
        changed += layerValue (layerGate, i) != 0.5f ? 1 : 0;
    EXPECT_GT (changed, 0);
    EXPECT_EQ (processor.getPresetIndex(), -1);

    // CLEAR on NOTE switches every step key on.
    processor.setEditLayer (layerNote);
    // One key is switched off first, or the check would pass even if CLEAR left the step keys
    // alone.
    ProcessorTestAccess::score (processor).stepOn[3].store (false);
    mouse.click (keyCentre (layout::clearKey));
    EXPECT_EQ (messageLine(), "CLEAR  NOTE");
    EXPECT_TRUE (processor.getScore().stepOn[3].load());
}

TEST_F (PanelActionTest, ShiftKeysNudgeTheShiftAndSayHowFar)
{
    setParameter (processor, "shift", 0);
    setParameter (processor, "shiftAt", 1); // next bar, but the transport is stopped

    mouse.click (keyCentre (layout::shiftUpKey));
    EXPECT_EQ (shiftParameter(), 1);
    EXPECT_EQ (messageLine(), "SHIFT +1 STEP");

    mouse.click (keyCentre (layout::shiftUpKey));
    EXPECT_EQ (messageLine(), "SHIFT +2 STEPS");

    // Three presses down from +2 end at -1, which takes the singular STEP just as +1 does.
    for (int i = 0; i < 3; ++i)
        mouse.click (keyCentre (layout::shiftDownKey));
    EXPECT_EQ (shiftParameter(), -1);
    EXPECT_EQ (messageLine(), "SHIFT -1 STEP");

    tick();
    EXPECT_EQ (find<ui::SevenSeg> ("shift").getValue(), -1);
    EXPECT_FALSE (find<ui::SevenSeg> ("shift").isBlank());
}

TEST_F (PanelActionTest, HeadKeysSwitchTheirHeadInOneHostGesture)
{
    setParameter (processor, "h2_on", 1);
    // Setting the parameter may itself reach the recorder, so it is emptied here and the counts
    // belong to the click alone.
    recorder.clear();
    const auto keyB = centreOf (layout::headKeys[1].bounds);

    mouse.click (keyB);
    EXPECT_FALSE (param ("h2_on").getValue() > 0.5f);
    EXPECT_EQ (messageLine(), "HEAD B OFF");
    EXPECT_EQ (recorder.count (HostEvent::begin), 1);
    EXPECT_EQ (recorder.count (HostEvent::end), 1);
    EXPECT_TRUE (recorder.gesturesBalanced());

    // The recorder is not emptied between the clicks, so its counts now span both; only the
    // balance of begins and ends is checked.
    mouse.click (keyB);
    EXPECT_TRUE (param ("h2_on").getValue() > 0.5f);
    EXPECT_EQ (messageLine(), "HEAD B ON");
    EXPECT_TRUE (recorder.gesturesBalanced());
}

TEST_F (PanelActionTest, SaveAndTheTapeLeaveTheSoundAlone)
{
    const auto name = processor.getPresetName();
    EXPECT_EQ (mouse.click (keyCentre (layout::saveKey)), panel().findChildWithID ("save"));
    EXPECT_NE (topModal(), nullptr) << "the save dialog";
    // Left open, the dialog could satisfy the modal check that follows the tape click.
    closeAllModals();
    EXPECT_EQ (mouse.click (centreOf (layout::tape.bounds)), panel().findChildWithID ("tape"));
    EXPECT_NE (topModal(), nullptr) << "the program menu";
    closeAllModals();
    EXPECT_EQ (processor.getPresetName(), name);
    EXPECT_EQ (processor.getPresetIndex(), 0);
}

TEST_F (PanelActionTest, MessagesHold2200MillisecondsThenTheStatusLineReturns)
{
    tick();
    const auto status = messageLine();
    EXPECT_EQ (status, "STOPPED  PRESS PLAY IN THE HOST");

    mouse.click (keyCentre (layout::rotateLeftKey));
    // The hold includes its last millisecond: shown at 2200, gone at 2201.
    tickAfter (2200);
    EXPECT_EQ (messageLine(), "ROTATE LEFT");
    tickAfter (1);
    EXPECT_EQ (messageLine(), status);
}

TEST_F (PanelActionTest, HoveringAWidgetShowsItsValueWhichLingers1400MillisecondsAfterLeaving)
{
    setParameter (processor, "h2_speed", 2); // "1/2"
    // Head A's selector is centred on (582, 222) and the head columns are 196 apart, which puts
    // head B's at x 778.
    const auto speedB = juce::Point<float> (778, 222);

    mouse.hover (speedB);
    EXPECT_EQ (messageLine(), "HEAD B SPEED  " + param ("h2_speed").getCurrentValueAsText());
    EXPECT_TRUE (messageLine().startsWith ("HEAD B SPEED  "));

    tickAfter (2000); // still hovering
    mouse.leave();
    // The 1400 ms run from leaving: by now 3400 ms have passed since the hover began, longer than
    // an ordinary message is held.
    tickAfter (1400);
    EXPECT_TRUE (messageLine().startsWith ("HEAD B SPEED"));
    tickAfter (1);
    EXPECT_EQ (messageLine(), "STOPPED  PRESS PLAY IN THE HOST");

    // A knob drag reports every change.
    mouse.press ({ 1256, 488 });            // swing
    mouse.dragTo ({ 1256, 488 - 110 });
    mouse.release();
    EXPECT_EQ (messageLine(), "SWING  " + param ("swing").getCurrentValueAsText());
}

TEST_F (PanelActionTest, ChoiceWindowsHaveNoLeaveSoTheirValueStaysTheFullMessageTime)
{
    const auto root = centreOf (layout::choiceWindows[layout::rootWindow].bounds);
    mouse.hover (root);
    EXPECT_EQ (messageLine(), "KEY  " + param ("root").getCurrentValueAsText());
    mouse.leave();
    // Leaving the selector above cut its message to 1400 ms; here it must still stand at 2200 and
    // go at 2201.
    tickAfter (2200);
    EXPECT_TRUE (messageLine().startsWith ("KEY  "));
    tickAfter (1);
    EXPECT_FALSE (messageLine().startsWith ("KEY  "));
}

TEST_F (PanelActionTest, HoveringEditNamesTheLayerRatherThanAValue)
{
    processor.setEditLayer (layerRatchet);
    mouse.hover ({ 436, 536 });
    EXPECT_EQ (messageLine(), "EDIT  RATCHET");
}
} // namespace
} // namespace ov::test

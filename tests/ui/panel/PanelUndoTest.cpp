// Undo, redo and what the host hears, through the real panel: edits made by position with the mouse,
// the undo keys delivered to the window, gestures closed when the editor goes mid-drag.
#include "PanelFixture.h"
#include "ProcessorTestAccess.h"

#include "engine/ScoreSnapshot.h"
#include "programs/FactoryPrograms.h"
#include "ui/displays/SevenSeg.h"
#include "ui/stepbank/StepBankGeometry.h"

namespace ov::test
{
namespace
{
namespace layout = ui::layout;
namespace bank = ui::stepbank;

// In JUCE commandModifier is Cmd on macOS and Ctrl elsewhere, so the same key presses hold on each
// platform.
const juce::KeyPress undoKey ('z', juce::ModifierKeys::commandModifier, 0);
const juce::KeyPress redoKey ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);
const juce::KeyPress otherRedoKey ('y', juce::ModifierKeys::commandModifier, 0);

// Edits are made at panel coordinates taken from the layout tables, and results are read back from
// the processor's score, its history and the panel's message line.
class PanelUndoTest : public PanelFixture
{
protected:
    static juce::Point<float> keyCentre (int key) { return centreOf (layout::keys[(size_t) key].bounds); }
    // The step bank's geometry is relative to the bank, so its origin on the panel is added to
    // reach panel coordinates. The value runs from 0 at the bottom of the travel to 1 at the top.
    static juce::Point<float> onSlider (int column, float value)
    {
        return { (float) bank::panelX + bank::columnCentre (column), (float) bank::panelY + bank::capY (value) };
    }
    static juce::Point<float> onKey (int column)
    {
        return { (float) bank::panelX + bank::columnCentre (column), (float) bank::panelY + bank::keyCentreY };
    }
    static juce::Point<float> slotBars (int slot) { return centreOf (layout::songBarsReadout (slot).bounds); }

    // A snapshot holds the score as it was at the call, so one taken before an edit can be
    // compared with the live score later.
    ScoreSnapshot score() const { return snapshotOf (processor.getScore()); }

    // Hands the key straight to the panel, so keyboard focus plays no part. The last test sends
    // keys through the window instead.
    void press (const juce::KeyPress& key) { panel().keyPressed (key); }
};

TEST_F (PanelUndoTest, DiceComesBackExactlyAndGoesAgain)
{
    const auto before = score();
    mouse.click (keyCentre (layout::diceKey));
    const auto rolled = score();
    // Without a real change here, the comparison after undo would pass even if undo did nothing.
    ASSERT_NE (rolled, before);

    press (undoKey);
    EXPECT_EQ (score(), before);
    EXPECT_EQ (messageLine(), "UNDO  DICE NOTE");
    EXPECT_EQ (processor.getPresetIndex(), 0) << "the program number comes back with the score";

    press (redoKey);
    EXPECT_EQ (score(), rolled);
    EXPECT_EQ (messageLine(), "REDO  DICE NOTE");

    // Undo once more so that the second redo key has something to bring back.
    press (undoKey);
    press (otherRedoKey);
    EXPECT_EQ (score(), rolled);

    // Everything undone has been redone by now, so a further redo only reports that there is
    // nothing left.
    press (redoKey);
    EXPECT_EQ (messageLine(), "NOTHING TO REDO");
}

TEST_F (PanelUndoTest, ADragAcrossTheStepBankIsOneStep)
{
    processor.setEditLayer (layerVelocity);
    const auto before = score();

    mouse.press (onSlider (2, 0.3f));
    mouse.dragTo (onSlider (9, 0.6f));
    // The label kept for undo is the last message of the drag, and messages count steps from 1, so
    // column 12 gives STEP 13.
    mouse.dragTo (onSlider (12, 0.8f));
    mouse.release();
    ASSERT_NE (score(), before);
    const auto lastMessage = messageLine();

    press (undoKey);
    EXPECT_EQ (score(), before);
    EXPECT_EQ (messageLine(), "UNDO  " + lastMessage);
    EXPECT_TRUE (lastMessage.startsWith ("STEP 13  VELOCITY")) << lastMessage;
    // One undo emptied the history, so the press and both drag events went in as a single entry.
    EXPECT_FALSE (processor.canUndo());
}

TEST_F (PanelUndoTest, StepKeysAndSongSlotsAreUndoneADragAtATime)
{
    // The first key pressed decides what the drag writes to the others. Starting with all four on
    // makes that state off.
    for (int column = 3; column <= 6; ++column)
        ProcessorTestAccess::score (processor).stepOn[(size_t) column].store (true);
    const auto before = score();
    mouse.press (onKey (3));
    for (int column = 4; column <= 6; ++column)
        mouse.dragTo (onKey (column));
    mouse.release();
    const auto keysOff = score();
    EXPECT_FALSE (keysOff.stepOn[3] || keysOff.stepOn[4] || keysOff.stepOn[5] || keysOff.stepOn[6]);

    mouse.press (slotBars (2));
    mouse.dragTo (slotBars (2).translated (0, -20));
    // Both moves are offsets from the slot's centre, so the pointer ends 45 pixels up, not 65.
    mouse.dragTo (slotBars (2).translated (0, -45));
    mouse.release();
    EXPECT_EQ (processor.getScore().songBars[2].load(), 4);

    press (undoKey);
    EXPECT_EQ (messageLine(), "UNDO  SLOT 3  4 BARS");
    // Undo takes the newest entry first: the song slot goes back while the keys stay off, and only
    // the second undo restores the keys.
    EXPECT_EQ (score(), keysOff);
    press (undoKey);
    EXPECT_EQ (messageLine(), "UNDO  STEP 07 OFF");
    EXPECT_EQ (score(), before);
}

TEST_F (PanelUndoTest, UndoingAProgramStepBringsBackTheParametersAndTheName)
{
    // These values are set before the program step, so undo has to bring back parameters as well
    // as the score.
    setParameter (processor, "root", 5);
    setParameter (processor, "h3_vel", 40);
    mouse.click (keyCentre (layout::nextKey));
    tick();
    ASSERT_EQ (processor.getPresetIndex(), 1);

    press (undoKey);
    // The tick lets the program readout catch up with the processor. It counts from 1, so index 0
    // shows as 1.
    tick();
    EXPECT_EQ (processor.getPresetIndex(), 0);
    EXPECT_EQ (find<ui::SevenSeg> ("program").getValue(), 1);
    // getValue is the normalised 0..1 value that hosts see, and convertFrom0to1 turns it back into
    // the parameter's own units.
    EXPECT_EQ (param ("root").convertFrom0to1 (param ("root").getValue()), 5.0f);
    EXPECT_EQ (param ("h3_vel").convertFrom0to1 (param ("h3_vel").getValue()), 40.0f);
    EXPECT_EQ (processor.getPresetName(), programs::name (0));
    EXPECT_TRUE (messageLine().startsWith ("UNDO  PROGRAM ")) << messageLine();
}

TEST_F (PanelUndoTest, TheHistoryOutlivesTheEditor)
{
    const auto before = score();
    mouse.click (keyCentre (layout::rotateLeftKey));
    ASSERT_NE (score(), before);

    // The right side is evaluated first, so the new editor is built before the old one is
    // destroyed. The edit can still be undone because the history belongs to the processor.
    editor = std::make_unique<OrvikEditor> (processor);
    editor->getPanel().keyPressed (undoKey);
    EXPECT_EQ (score(), before);
    EXPECT_EQ (editor->getPanel().getMessageLine(), "UNDO  ROTATE LEFT");
}

TEST_F (PanelUndoTest, KnobAndSwitchMovesStayOutOfTheHistory)
{
    // Neither a knob drag nor the shift key adds an undo entry, unlike the score edits and program
    // steps above.
    mouse.press (layout::widgetBounds (layout::panelWidgets[0]).toFloat().getCentre());
    mouse.dragTo (layout::widgetBounds (layout::panelWidgets[0]).toFloat().getCentre().translated (0, -60));
    mouse.release();
    mouse.click (keyCentre (layout::shiftUpKey));

    EXPECT_FALSE (processor.canUndo());
    press (undoKey);
    EXPECT_EQ (messageLine(), "NOTHING TO UNDO");
}

// Every kind of edit made on the panel tells the host; playing with the panel open tells it nothing.
TEST_F (PanelUndoTest, TheHostHearsOfEveryEditAndNotOfPlayback)
{
    struct Edit
    {
        const char* name;
        std::function<void()> make;
    };

    // The edits run in order on one processor, so each starts from what the previous ones left.
    // Undo comes last and finds the program step to take back.
    const Edit edits[] = {
        { "step slider", [this] { mouse.click (onSlider (4, 0.7f)); } },
        { "step key", [this] { mouse.click (onKey (8)); } },
        { "song slot", [this] { mouse.doubleClick (slotBars (5)); mouse.wheel (slotBars (5), 0.3f); } },
        { "dice", [this] { mouse.click (keyCentre (layout::diceKey)); } },
        // Rotation before CLEAR: a cleared NOTE layer is uniform, and rotating it would change nothing.
        { "rotate", [this] { mouse.click (keyCentre (layout::rotateRightKey)); } },
        { "clear", [this] { mouse.click (keyCentre (layout::clearKey)); } },
        { "program", [this] { mouse.click (keyCentre (layout::nextKey)); } },
        { "undo", [this] { press (undoKey); } },
    };

    for (const auto& edit : edits)
    {
        dispatchFor (3 * 250); // past the interval in which reports are gathered
        recorder.clear();
        edit.make();
        // At least one report is asked for rather than exactly one, since an edit may consist of
        // several actions, as the song slot's double-click and wheel do.
        EXPECT_GE (recorder.stateChanges, 1) << edit.name;
    }

    dispatchFor (3 * 250);
    recorder.clear();
    ProcessorTransport transport (processor);

    for (int i = 0; i < 30; ++i)
    {
        // Thirty blocks of 2/30 of a quarter make two quarter notes, each followed by a timer tick
        // as on an open panel.
        transport.playQuarters (2.0 / 30.0);
        tickAfter (33);
    }

    // Notes must have sounded, or the silence towards the host would prove nothing.
    EXPECT_GT (transport.noteOns, 0);
    EXPECT_EQ (recorder.stateChanges, 0);
}

TEST_F (PanelUndoTest, ChangesInQuickSuccessionAreGatheredIntoFewReports)
{
    processor.setEditLayer (layerGate);
    dispatchFor (3 * 250);
    recorder.clear();

    // Sixteen sliders drawn back and forth, many events each.
    mouse.press (onSlider (0, 0.1f));
    // Even passes run left to right and odd ones right to left, which makes 20 x numSteps drag
    // events. The value follows the loop counter, not the slider: in pass 1, column 0 sets the
    // last slider to 0.0.
    for (int pass = 0; pass < 20; ++pass)
        for (int column = 0; column < numSteps; ++column)
            mouse.dragTo (onSlider (pass % 2 == 0 ? column : numSteps - 1 - column, (float) (column % 8) / 8.0f));
    mouse.release();

    // One report has gone out by the time of the release. The second arrives while messages are
    // dispatched and covers what changed since, and after that there must be no third.
    EXPECT_EQ (recorder.stateChanges, 1);
    EXPECT_TRUE (dispatchUntil ([this] { return recorder.stateChanges == 2; }, 1000)) << "the last change is reported too";
    dispatchFor (3 * 250);
    EXPECT_EQ (recorder.stateChanges, 2);
}

//==============================================================================
// Host gestures when the editor goes while a drag is under way.
TEST_F (PanelUndoTest, ClosingTheEditorMidDragEndsEveryGestureAndTheOpenStep)
{
    struct Drag
    {
        const char* name;
        juce::Point<float> from;
    };

    const Drag drags[] = {
        { "knob", layout::widgetBounds (layout::panelWidgets[0]).toFloat().getCentre() },
        { "shift readout", centreOf (layout::shiftReadout.bounds) },
        { "step bank", onSlider (5, 0.2f) },
        { "song slot", slotBars (1) },
    };

    for (const auto& drag : drags)
    {
        recorder.clear();
        {
            // The mouse belongs to this pass's editor, and the braces end it before that editor is
            // destroyed. No release is sent, so the drag is still open when the editor goes.
            PanelMouse dragging (*editor);
            dragging.press (drag.from);
            dragging.dragTo (drag.from.translated (0, -35));
        }

        editor.reset();
        EXPECT_TRUE (recorder.gesturesBalanced()) << drag.name;

        // What the drag changed is one step, closed with the editor: a later edit is a step of its own.
        processor.setStepKey (0, ! processor.getScore().stepOn[0].load(), "PROBE");
        EXPECT_EQ (processor.undo(), "PROBE") << drag.name;

        editor = std::make_unique<OrvikEditor> (processor);
        editor->setVisible (true);
    }
}

TEST_F (PanelUndoTest, AClickOnThePanelGivesItTheKeysThroughTheWindow)
{
    // Only a component on the desktop has a peer, the native window through which real mouse and
    // key events arrive.
    editor->addToDesktop (0);
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);
    const auto before = score();

    // The peer takes window coordinates while the layout is in panel units. At an editor width of
    // 1.5 times panelWidth, a key centred at x = 100 is clicked at 150.
    const auto scale = (float) editor->getWidth() / (float) layout::panelWidth;
    const auto at = keyCentre (layout::diceKey) * scale;
    const auto now = juce::Time::currentTimeMillis();
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                            juce::MouseInputSource::defaultPressure, 0.0f, now);
    // The same position without a button held, 50 ms later, is the release that completes the
    // click.
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys(),
                            juce::MouseInputSource::defaultPressure, 0.0f, now + 50);
    ASSERT_NE (score(), before);
    // The argument true also accepts focus held by a child of the panel.
    EXPECT_TRUE (panel().hasKeyboardFocus (true));

    EXPECT_TRUE (peer->handleKeyPress (undoKey));
    EXPECT_EQ (score(), before);
    editor->removeFromDesktop();
}
} // namespace
} // namespace ov::test

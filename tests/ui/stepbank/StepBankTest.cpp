/*
 * Drives a step bank with a simulated mouse and checks what reaches the processor's score, which
 * messages the bank sends and when it repaints. Presses and drags are given in the bank's own
 * coordinates, derived from the same geometry functions as the drawing. The LED tests run the
 * engine through a host transport and call refresh by hand, as the bank shows engine changes only
 * once refreshed. One test edits from this thread while another processes audio, so the score is
 * read and written through atomics.
 */
#include "WidgetFixture.h"
#include "ProcessorTestAccess.h"

#include "ProcessorSettings.h"
#include "ProcessorTransport.h"

#include "programs/ScoreEditing.h"

#include <thread>
#include "ui/stepbank/StepBank.h"
#include "ui/stepbank/StepBankGeometry.h"

namespace ov::test
{
namespace
{
using namespace ui::stepbank;

// The y of a slider value on the travel.
float yOf (float value) { return capY (value); }

float xOf (int column) { return columnCentre (column); }

// The bank works on a real processor set to C major from C2, so note names in messages are
// predictable. Messages are collected in the order they are sent.
class StepBankTest : public WidgetFixture
{
protected:
    StepBankTest()
    {
        useCMajorFromC2 (processor);
        // Any valid program number will do here: an edit has to turn it into -1, and an ignored
        // press has to leave it at 3.
        ProcessorTestAccess::presetIndex (processor).store (3);
        bank.onMessage = [this] (const juce::String& text) { messages.add (text); };
    }

    void editLayer (int layer) { processor.setEditLayer (layer); }

    float stored (int layer, int column) const { return processor.getScore().layer[(size_t) layer][(size_t) column].load(); }
    int degree (int column) const { return processor.getScore().degree[(size_t) column].load(); }
    bool keyOn (int column) const { return processor.getScore().stepOn[(size_t) column].load(); }

    ui::StepBank bank { processor };
    MouseDriver mouse { bank };
    juce::StringArray messages;
};

TEST_F (StepBankTest, PlacesItselfOnThePanel)
{
    EXPECT_EQ (bank.getBounds(), juce::Rectangle<int> (503, 414, 544, 338));
}

struct PressCase
{
    // Layers in order are NOTE, VELOCITY, CHANCE, GATE, RATCHET and OCTAVE, from 0 to 5.
    int layer;
    int column;
    float value;         // where the press lands on the travel (0 bottom .. 1 top)
    float storedValue;   // what the layer holds afterwards (for NOTE: the degree)
    const char* message;
};

TEST_F (StepBankTest, PressSetsTheValueUnderThePointerOnEveryLayer)
{
    // NOTE has sixteen positions with REST at the bottom, so a press stores round (15 x value) -
    // 1: the top gives 14, two octaves above C2 and so C4. Ratchet snaps to thirds, 0.6 x 3 = 1.8
    // going to 2 / 3 and x3, and octave to quarters, 0.8 x 4 = 3.2 going to 0.75 and +1. The gate
    // label is twice the stored value.
    const PressCase cases[] = {
        { 0, 0, 0.0f, -1, "STEP 01  REST" },
        { 0, 0, 1.0f, 14, "STEP 01  DEGREE 15  C4" },
        { 0, 4, 0.4545f, 6, "STEP 05  DEGREE 7  B2" },        // 15 x 0.4545 = 6.8 snaps to degree 6
        { 0, 11, 0.03f, -1, "STEP 12  REST" },                 // snaps down to REST
        { 1, 6, 0.64f, 0.64f, "STEP 07  VELOCITY 64%" },
        { 1, 7, 0.3337f, 0.3337f, "STEP 08  VELOCITY 33%" },   // continuous, on the saved grid
        { 2, 9, 0.75f, 0.75f, "STEP 10  CHANCE 75%" },
        { 3, 2, 0.5f, 0.5f, "STEP 03  GATE x1.00" },
        { 3, 13, 0.3f, 0.3f, "STEP 14  GATE x0.60" },
        { 4, 3, 0.6f, 0.6667f, "STEP 04  RATCHET x3" },        // snaps to thirds
        { 4, 8, 0.1f, 0.0f, "STEP 09  RATCHET x1" },
        { 5, 15, 0.8f, 0.75f, "STEP 16  OCTAVE +1 OCT" },      // snaps to quarters
        { 5, 14, 0.45f, 0.5f, "STEP 15  OCTAVE 0 OCT" },
        { 5, 1, 0.0f, 0.0f, "STEP 02  OCTAVE -2 OCT" },
    };

    for (const auto& c : cases)
    {
        // The previous case's edit left the index at -1, so it is set again for this one to prove
        // its own change.
        ProcessorTestAccess::presetIndex (processor).store (3);
        messages.clear();
        editLayer (c.layer);

        mouse.press (xOf (c.column), yOf (c.value));
        mouse.release();

        // NOTE is kept as whole degrees apart from the float layers, with -1 for REST.
        const auto shown = c.layer == 0 ? (float) degree (c.column) : stored (c.layer, c.column);
        EXPECT_FLOAT_EQ (shown, c.storedValue) << c.message;
        // Comparing the whole list also shows that the release sends no second message.
        EXPECT_EQ (messages, juce::StringArray (c.message));
        EXPECT_EQ (processor.getPresetIndex(), -1) << c.message;
    }
}

TEST_F (StepBankTest, NoteNamesFollowTheShownShiftAndTheScale)
{
    editLayer (0);
    setParameter (processor, "shift", 2);
    setParameter (processor, "register", 4);
    // Position 0 is REST, so position 3 is degree 2, shown as DEGREE 3 because messages count from
    // 1.
    mouse.press (xOf (6), yOf (3.0f / 15.0f));   // degree 2
    EXPECT_EQ (messages.strings.getLast(), "STEP 07  DEGREE 3  G4");   // degree 2 + 2 in C major from C4

    setParameter (processor, "scale", 8);   // Minor Pent: C D# F G A#, five notes an octave
    // Degree 2 plus the shift of 2 is the fifth note of the five-note scale, A#4. One degree
    // higher below starts the next octave at C5.
    mouse.press (xOf (6), yOf (3.0f / 15.0f));
    EXPECT_EQ (messages.strings.getLast(), "STEP 07  DEGREE 3  A#4");
    mouse.press (xOf (6), yOf (4.0f / 15.0f));
    EXPECT_EQ (messages.strings.getLast(), "STEP 07  DEGREE 4  C5");
}

struct RestCase
{
    int layer;
    float restValue;
    const char* message;
};

TEST_F (StepBankTest, RightClickAndDoubleClickSetTheLayersRestValue)
{
    const RestCase cases[] = {
        { 0, -1, "STEP 05  REST" },
        { 1, 1.0f, "STEP 05  VELOCITY 100%" },
        { 2, 1.0f, "STEP 05  CHANCE 100%" },
        { 3, 0.5f, "STEP 05  GATE x1.00" },
        { 4, 0.0f, "STEP 05  RATCHET x1" },
        { 5, 0.5f, "STEP 05  OCTAVE 0 OCT" },
    };

    const auto value = [this] (int layer) { return layer == 0 ? (float) degree (4) : stored (layer, 4); };

    for (const auto& c : cases)
    {
        editLayer (c.layer);

        // A height of 0.9 gives a value other than the rest value on all six layers, so the reset
        // that follows is a visible change.
        mouse.press (xOf (4), yOf (0.9f));
        mouse.release();
        ASSERT_NE (value (c.layer), c.restValue) << c.message;
        messages.clear();
        // The pointer is at the same height as before, so the rest value comes from the button and
        // not from the position.
        mouse.press (xOf (4), yOf (0.9f), juce::ModifierKeys::rightButtonModifier);
        mouse.release();
        EXPECT_FLOAT_EQ (value (c.layer), c.restValue) << c.message;
        EXPECT_EQ (messages, juce::StringArray (c.message));

        mouse.press (xOf (4), yOf (0.9f));
        mouse.release();
        messages.clear();
        mouse.doubleClick (xOf (4), yOf (0.9f));
        EXPECT_FLOAT_EQ (value (c.layer), c.restValue) << c.message;
        // Only the last message counts here, while the right-click above must send exactly one.
        EXPECT_EQ (messages.strings.getLast(), c.message);
    }
}

TEST_F (StepBankTest, DragDrawsAFlatLineOverEveryColumnPassed)
{
    editLayer (1);
    // A common starting value makes each column the drag should not touch easy to tell from those
    // it should.
    for (int c = 0; c < numSteps; ++c)
        ProcessorTestAccess::score (processor).layer[layerVelocity][(size_t) c].store (0.2f);

    mouse.press (xOf (2), yOf (0.9f));
    // Each column from the last position to the new one takes the value at the new pointer, with
    // no slope between them. Column 2, pressed at 0.9, therefore ends at 0.6 as well.
    mouse.dragTo (xOf (9), yOf (0.6f));   // one event from column 2 to column 9

    for (int c = 0; c < numSteps; ++c)
        EXPECT_FLOAT_EQ (stored (1, c), c >= 2 && c <= 9 ? 0.6f : 0.2f) << "column " << c;

    mouse.dragTo (xOf (5), yOf (0.4f));   // back left: 5..9 follow, 2..4 keep 0.6
    // An x beyond the bank counts as the last column, so the stroke runs from column 5 to 15.
    mouse.dragTo (2000.0f, yOf (0.3f));   // far past the right end: 5..15
    mouse.release();

    for (int c = 0; c < numSteps; ++c)
        EXPECT_FLOAT_EQ (stored (1, c), c < 2 ? 0.2f : (c < 5 ? 0.6f : 0.3f)) << "column " << c;

    EXPECT_EQ (messages[0], "STEP 03  VELOCITY 90%");
    EXPECT_EQ (messages[1], "STEP 03  VELOCITY 60%");
    // Message 0 is the press, and the first drag adds one for each of its eight columns, 2 to 9,
    // as messages 1 to 8.
    EXPECT_EQ (messages[8], "STEP 10  VELOCITY 60%");
    EXPECT_EQ (messages.strings.getLast(), "STEP 16  VELOCITY 30%");
}

TEST_F (StepBankTest, DragQuantisesAndRightDragSetsTheRestValue)
{
    editLayer (5);
    mouse.press (xOf (0), yOf (0.2f));
    // 0.93 x 4 = 3.72 snaps to the top quarter, 1.0, and overwrites what the press stored in
    // column 0.
    mouse.dragTo (xOf (3), yOf (0.93f));
    mouse.release();

    for (int c = 0; c <= 3; ++c)
        EXPECT_FLOAT_EQ (stored (5, c), 1.0f) << "column " << c;

    // At the bottom of the travel a left press would store 0.0, so 0.5 can only be the rest value.
    // Column 0 lies outside this drag and keeps 1.0.
    mouse.press (xOf (1), yOf (0.0f), juce::ModifierKeys::rightButtonModifier);
    mouse.dragTo (xOf (3), yOf (0.0f), juce::ModifierKeys::rightButtonModifier);
    mouse.release();

    EXPECT_FLOAT_EQ (stored (5, 0), 1.0f);
    for (int c = 1; c <= 3; ++c)
        EXPECT_FLOAT_EQ (stored (5, c), 0.5f) << "column " << c;
}

TEST_F (StepBankTest, KeyRowSwitchesStepsAndADragCopiesTheNewState)
{
    // A key that is off beforehand shows that a drag copies the first key's new state instead of
    // toggling each key it meets.
    ProcessorTestAccess::score (processor).stepOn[8].store (false);
    const auto keyY = keyCentreY;

    mouse.press (xOf (3), keyY);
    EXPECT_FALSE (keyOn (3));
    EXPECT_EQ (bank.getHeldKey(), 3);
    EXPECT_EQ (messages, juce::StringArray ("STEP 04 OFF"));
    EXPECT_EQ (processor.getPresetIndex(), -1);

    // Unlike the sliders, the key row changes only the key under the pointer at each event: 4
    // stays on, while 5 goes off because the next event lands on it.
    mouse.dragTo (xOf (6), keyY);   // skips columns 4 and 5
    mouse.dragTo (xOf (5), keyY);
    mouse.dragTo (xOf (8), keyY);   // already off: stays off
    // The held key follows the pointer, not the key first pressed, and becomes -1 on release.
    EXPECT_EQ (bank.getHeldKey(), 8);
    mouse.release();
    EXPECT_EQ (bank.getHeldKey(), -1);

    for (int c = 0; c < numSteps; ++c)
        EXPECT_EQ (keyOn (c), c != 3 && c != 5 && c != 6 && c != 8) << "key " << c + 1;

    messages.clear();
    // Key 5 is off by now, so this press turns it on and the drag carries on to key 6.
    mouse.press (xOf (5), keyY);
    EXPECT_TRUE (keyOn (5));
    EXPECT_EQ (messages, juce::StringArray ("STEP 06 ON"));
    mouse.dragTo (xOf (6), keyY);
    EXPECT_TRUE (keyOn (6));
    mouse.release();
}

TEST_F (StepBankTest, PressesOnTheScaleAreIgnoredWithTheirDrags)
{
    editLayer (1);
    const auto before = stored (1, 0);
    int releases = 0;
    bank.onRelease = [&] { ++releases; };

    // This x lies left of the first column, on the scale. The press decides for the whole gesture,
    // so dragging on to column 12 still edits nothing.
    mouse.press (30.0f, yOf (0.1f));
    mouse.dragTo (xOf (12), yOf (0.1f));
    mouse.release();

    EXPECT_FLOAT_EQ (stored (1, 0), before);
    EXPECT_TRUE (messages.isEmpty());
    EXPECT_EQ (processor.getPresetIndex(), 3);
    // The release callback fires even when the press was ignored.
    EXPECT_EQ (releases, 1);
}

TEST_F (StepBankTest, EditedValuesComeBackExactlyFromTheSavedState)
{
    // Continuous positions that fall between the saved decimals.
    const float positions[] = { 0.123456f, 0.987654f, 0.5f, 0.333333f, 0.70001f };
    // The points serve as pairs: x is the layer and y the column.
    const juce::Point<int> edits[] = { { 1, 0 }, { 2, 5 }, { 3, 9 }, { 4, 12 }, { 5, 15 }, { 3, 1 }, { 1, 7 } };

    for (size_t i = 0; i < std::size (edits); ++i)
    {
        editLayer (edits[i].x);
        // The extra 0.37 of a pixel moves the pointer off the listed positions. The index wraps,
        // so the sixth and seventh edits reuse the first two.
        mouse.press (xOf (edits[i].y), yOf (positions[i % std::size (positions)]) + 0.37f);
        mouse.release();
    }

    editLayer (0);
    mouse.press (xOf (3), yOf (0.61f));
    mouse.release();

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    // A second processor takes its score only from the saved bytes, so nothing can carry over from
    // the live one.
    OrvikProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());

    // NOTE is left out because its values are degrees, which are compared separately below.
    for (int l = layerVelocity; l < numLayers; ++l)
        for (int c = 0; c < numSteps; ++c)
        {
            const auto live = stored (l, c);
            EXPECT_EQ (restored.getScore().layer[(size_t) l][(size_t) c].load(), live) << "layer " << l << " step " << c;
            // The live value is already on the grid used for saving, so rounding happens at the
            // edit and the sound does not shift after a reload.
            EXPECT_EQ (onSavedGrid (live), live) << "layer " << l << " step " << c;
        }

    for (int c = 0; c < numSteps; ++c)
    {
        EXPECT_EQ (restored.getScore().degree[(size_t) c].load(), degree (c));
        EXPECT_EQ (restored.getScore().stepOn[(size_t) c].load(), keyOn (c));
    }
}

TEST_F (StepBankTest, EditsMadeWhileTheAudioThreadPlaysAreHeard)
{
    // With full chance on each head and step, notes are not left to luck, and silence at the end
    // can be put down to the RESTs.
    setEveryHead (processor, "on", 1);
    setEveryHead (processor, "chance", 1.0f);
    setParameter (processor, "steps", 16);
    for (int c = 0; c < numSteps; ++c)
        ProcessorTestAccess::score (processor).layer[layerChance][(size_t) c].store (1.0f);

    ProcessorTransport transport (processor);
    std::atomic<bool> playing { true };
    // The thread uses transport and playing by reference, so it must be joined before this thread
    // touches the transport or either goes out of scope.
    std::thread audio ([&] { while (playing) transport.playQuarters (0.05); });

    // Every step to REST with one right-drag across the bank, while blocks are being processed.
    editLayer (0);
    // Lets some blocks play with the original notes before the first edit arrives.
    juce::Thread::sleep (20);
    mouse.press (xOf (0), yOf (0.5f), juce::ModifierKeys::rightButtonModifier);
    for (int c = 1; c < numSteps; ++c)
    {
        mouse.dragTo (xOf (c), yOf (0.5f), juce::ModifierKeys::rightButtonModifier);
        // The pause spreads the edits over time, so that they fall between and during blocks.
        juce::Thread::sleep (1);
    }
    mouse.release();

    playing = false;
    audio.join();
    // Notes were heard during the run, which gives the zero below its meaning.
    ASSERT_GT (transport.noteOns, 0);

    for (int c = 0; c < numSteps; ++c)
        ASSERT_EQ (degree (c), restDegree) << "step " << c + 1;

    transport.noteOns = 0;
    transport.playQuarters (8.0);
    EXPECT_EQ (transport.noteOns, 0);
}

//==============================================================================
class StepBankLedTest : public StepBankTest
{
protected:
    // The counter is created by its member initialiser, before this body runs. The bank takes
    // ownership of it in setCachedComponentImage, so the test keeps only a plain pointer and must
    // not delete it.
    StepBankLedTest()
    {
        // Slow heads: a step lasts four quarter notes, so short runs stay on one step.
        setParameter (processor, "rate", 0);
        setEveryHead (processor, "speed", 0);
        setEveryHead (processor, "on", 1);
        bank.setVisible (true);
        bank.setCachedComponentImage (counter);
    }

    // Counts only the repaints asked for by this one refresh, since the counter is cleared just
    // before it.
    int repaintsAfterRefresh()
    {
        counter->count = 0;
        bank.refresh();
        return counter->count;
    }

    // Brightness at the centre of head h's LED over a column, as the bank shows it after a refresh.
    float ledBrightness (int head, int column)
    {
        bank.refresh();
        const auto image = renderComponent (bank, 2.0f);
        // The image is rendered at twice the size, so both coordinates are doubled.
        return image.getPixelAt ((int) (2 * xOf (column)), (int) (2 * ledRows[head])).getBrightness();
    }

    RepaintCounter* counter = new RepaintCounter();
};

TEST_F (StepBankLedTest, RepaintsOnlyWhenWhatItShowsChanges)
{
    EXPECT_GT (repaintsAfterRefresh(), 0);   // nothing drawn yet
    EXPECT_EQ (repaintsAfterRefresh(), 0);

    ProcessorTransport transport (processor);
    transport.playQuarters (0.25);
    ASSERT_TRUE (processor.getEngineStatus().running.load());
    EXPECT_GT (repaintsAfterRefresh(), 0);   // the heads entered the score
    EXPECT_EQ (repaintsAfterRefresh(), 0);

    // Half a quarter note has now played, well inside a step of four, so neither step nor note has
    // changed.
    transport.playQuarters (0.25);            // same steps, same notes
    EXPECT_EQ (repaintsAfterRefresh(), 0);

    setParameter (processor, "swing", 0.4f);  // not shown by the bank
    EXPECT_EQ (repaintsAfterRefresh(), 0);
    setParameter (processor, "steps", 12);    // dims steps 13..16
    EXPECT_GT (repaintsAfterRefresh(), 0);
    processor.setEditLayer (3);
    EXPECT_GT (repaintsAfterRefresh(), 0);
    setParameter (processor, "h2_on", 0);
    EXPECT_GT (repaintsAfterRefresh(), 0);

    // The total is now 4.5 quarter notes, past the end of the first step at 4, so the LEDs have to
    // move.
    transport.playQuarters (4.0);             // next step
    EXPECT_GT (repaintsAfterRefresh(), 0);
    EXPECT_EQ (repaintsAfterRefresh(), 0);

    transport.stop();
    EXPECT_GT (repaintsAfterRefresh(), 0);
}

TEST_F (StepBankLedTest, LedsShowWhereEachHeadReads)
{
    ProcessorTransport transport (processor);
    transport.playQuarters (0.25);
    const auto& status = processor.getEngineStatus();

    for (int h = 0; h < numHeads; ++h)
    {
        const auto step = status.headStep[(size_t) h].load();
        ASSERT_GE (step, 0);
        // Five columns on, wrapped at the end, is a different column: with sixteen steps, step 13
        // is compared with column 2.
        const auto other = (step + 5) % numSteps;
        EXPECT_GT (ledBrightness (h, step), ledBrightness (h, other) + 0.2f) << "head " << h;
    }

    transport.stop();

    for (int h = 0; h < numHeads; ++h)
    {
        EXPECT_EQ (status.headStep[(size_t) h].load(), -1);
        // With no head reading, each LED in a row must look like the first one, within a small
        // rendering tolerance.
        for (int c = 0; c < numSteps; ++c)
            EXPECT_NEAR (ledBrightness (h, c), ledBrightness (h, 0), 0.01f) << "head " << h << " column " << c;
    }
}
} // namespace
} // namespace ov::test

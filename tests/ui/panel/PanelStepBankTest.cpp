// Score edits made on the step bank of the real panel: clicked by position, reported on the message
// line, stored in the processor's score, and kept exactly through a save and restore.
#include "PanelFixture.h"
#include "ProcessorTestAccess.h"

#include "ui/displays/SevenSeg.h"
#include "ui/stepbank/StepBankGeometry.h"

namespace ov::test
{
namespace
{
namespace bank = ui::stepbank;

class PanelStepBankTest : public PanelFixture
{
protected:
    PanelStepBankTest()
    {
        useCMajorFromC2 (processor);
    }

    /** A point on the panel over column `column` of the bank at local height y. */
    static juce::Point<float> at (int column, float y)
    {
        return { (float) bank::panelX + bank::columnCentre (column), (float) bank::panelY + y };
    }

    static juce::Point<float> onSlider (int column, float value) { return at (column, bank::capY (value)); }
    static juce::Point<float> onKey (int column) { return at (column, bank::keyCentreY); }
};

TEST_F (PanelStepBankTest, NoteLayerPressesReportTheStepAndItsNote)
{
    processor.setEditLayer (layerNote);

    mouse.click (onSlider (0, 0.0f));
    EXPECT_EQ (degree (0), restDegree);
    EXPECT_EQ (messageLine(), "STEP 01  REST");

    mouse.click (onSlider (0, 1.0f));
    EXPECT_EQ (degree (0), maxDegree);
    EXPECT_EQ (messageLine(), "STEP 01  DEGREE 15  C4"); // degree 14 of C major from C2

    mouse.click (onSlider (6, 3.0f / 15.0f));
    EXPECT_EQ (degree (6), 2);
    EXPECT_EQ (messageLine(), "STEP 07  DEGREE 3  E2");

    // Any edit blanks the program number on the next tick.
    EXPECT_EQ (processor.getPresetIndex(), -1);
    tick();
    EXPECT_TRUE (find<ui::SevenSeg> ("program").isBlank());
}

TEST_F (PanelStepBankTest, DragDrawsAFlatLineAcrossEveryColumnPassed)
{
    processor.setEditLayer (layerVelocity);

    mouse.press (onSlider (2, 0.25f));
    mouse.dragTo (onSlider (9, 0.64f));
    mouse.release();

    for (int column = 2; column <= 9; ++column)
        EXPECT_FLOAT_EQ (layerValue (layerVelocity, column), 0.64f) << column;

    EXPECT_EQ (messageLine(), "STEP 10  VELOCITY 64%");
}

TEST_F (PanelStepBankTest, RightClickAndDoubleClickGiveTheLayersRestValue)
{
    processor.setEditLayer (layerVelocity);
    ProcessorTestAccess::score (processor).layer[layerVelocity][4].store (0.3f);
    mouse.click (onSlider (4, 0.2f), juce::ModifierKeys::rightButtonModifier);
    EXPECT_FLOAT_EQ (layerValue (layerVelocity, 4), 1.0f);
    EXPECT_EQ (messageLine(), "STEP 05  VELOCITY 100%");

    processor.setEditLayer (layerOctave);
    ProcessorTestAccess::score (processor).layer[layerOctave][11].store (1.0f);
    mouse.doubleClick (onSlider (11, 0.9f));
    EXPECT_FLOAT_EQ (layerValue (layerOctave, 11), 0.5f);
    EXPECT_EQ (messageLine(), "STEP 12  OCTAVE 0 OCT");
}

TEST_F (PanelStepBankTest, KeyRowSwitchesStepsAndADragCopiesTheNewState)
{
    for (int column = 0; column < numSteps; ++column)
        ProcessorTestAccess::score (processor).stepOn[(size_t) column].store (column != 5);

    mouse.press (onKey (3));
    EXPECT_EQ (messageLine(), "STEP 04 OFF");
    mouse.dragTo (onKey (4));
    mouse.dragTo (onKey (5));
    mouse.dragTo (onKey (6));
    mouse.release();

    for (int column = 3; column <= 6; ++column)
        EXPECT_FALSE (processor.getScore().stepOn[(size_t) column].load()) << column;
    EXPECT_TRUE (processor.getScore().stepOn[2].load());
    EXPECT_TRUE (processor.getScore().stepOn[7].load());
}

TEST_F (PanelStepBankTest, ReleaseLetsTheEditMessageLinger1400Milliseconds)
{
    // The press shows the edit for 2.2 s; the release, 0.5 s later, shortens that to 1.4 s from then.
    processor.setEditLayer (layerChance);
    mouse.press (onSlider (1, 0.5f));
    tickAfter (500);
    mouse.release();
    tickAfter (1400);
    EXPECT_EQ (messageLine(), "STEP 02  CHANCE 50%");
    tickAfter (1);
    EXPECT_EQ (messageLine(), "STOPPED  PRESS PLAY IN THE HOST");
}

TEST_F (PanelStepBankTest, ValuesDrawnOnThePanelComeBackExactlyFromTheSavedState)
{
    // Values from arbitrary pointer heights, on every float layer, the way a user draws them.
    const float heights[] = { 0.137f, 0.5f, 0.7771f, 0.999f, 0.0213f };

    for (int layer = layerVelocity; layer <= layerOctave; ++layer)
    {
        processor.setEditLayer (layer);

        for (int i = 0; i < 5; ++i)
            mouse.click (at (i + 3 * (layer - 1) % 11, bank::capY (heights[i]) + 0.37f));
    }

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    OrvikProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());

    for (int layer = layerVelocity; layer <= layerOctave; ++layer)
        for (int column = 0; column < numSteps; ++column)
            EXPECT_EQ (restored.getScore().layer[(size_t) layer][(size_t) column].load(), layerValue (layer, column))
                << "layer " << layer << " column " << column;
}
} // namespace
} // namespace ov::test

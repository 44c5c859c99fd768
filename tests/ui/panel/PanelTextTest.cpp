/*
 * Calls the panel's text functions directly with plain values, without an editor or processor, and
 * compares the exact strings, spaces included, and the program index that a step key leads to.
 */
#include "ui/panel/PanelText.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
TEST (PanelTextTest, StatusLineNamesEachHeadsNoteInFixedWidthFields)
{
    // Note 60 reads as C3, so the octave is note / 12 - 2: 46 gives 3 - 2 = 1 with remainder 10,
    // hence A#1. A note of -1 shows as two dashes.
    EXPECT_EQ (ui::statusLine (true, { 60, -1, 68, 46 }), "A C3    B --    C G#3   D A#1");
    EXPECT_EQ (ui::statusLine (true, { -1, -1, -1, -1 }), "A --    B --    C --    D --");
    EXPECT_EQ (ui::statusLine (true, { 0, 127, 61, 13 }), "A C-2   B G8    C C#3   D C#-1");
    EXPECT_EQ (ui::statusLine (false, { 60, 62, 64, 65 }), "STOPPED  PRESS PLAY IN THE HOST");
}

TEST (PanelTextTest, ShiftMessageSaysStepOnlyForOneAndNamesAWaitingBar)
{
    struct Case { int shift; bool waits; const char* text; };
    const Case cases[] = {
        { 2, false, "SHIFT +2 STEPS" },
        { -1, false, "SHIFT -1 STEP" },
        { 1, false, "SHIFT +1 STEP" },
        { 0, true, "SHIFT 0 STEPS  AT NEXT BAR" },
        { -14, false, "SHIFT -14 STEPS" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ui::shiftMessage (c.shift, c.waits), c.text);
}

TEST (PanelTextTest, ProgramStepsWrapBothWaysAndStartFromTheEndsWithoutAProgram)
{
    EXPECT_EQ (ui::programStepTarget (-1, +1), 0);
    // Programs run from 0 to 14 and -1 means none, so stepping back from none lands on the last
    // one.
    EXPECT_EQ (ui::programStepTarget (-1, -1), 14);
    EXPECT_EQ (ui::programStepTarget (14, +1), 0);
    EXPECT_EQ (ui::programStepTarget (0, -1), 14);
    EXPECT_EQ (ui::programStepTarget (6, +1), 7);
}

TEST (PanelTextTest, ProgramMessageIsCategoryAndNameInCapitals)
{
    EXPECT_EQ (ui::programMessage (13), "TECHNO  SWING HOUSE");
    EXPECT_EQ (ui::programMessage (0), "START  ORVIK");
}

TEST (PanelTextTest, LayerNamesClampAtBothEnds)
{
    // Out-of-range layers take the nearest end: -3 reads as layer 0.
    EXPECT_EQ (ui::layerName (-3), "NOTE");
    EXPECT_EQ (ui::layerName (3), "GATE");
    EXPECT_EQ (ui::layerName (9), "OCTAVE");
    EXPECT_EQ (ui::headMessage (0, false), "HEAD A OFF");
    EXPECT_EQ (ui::headMessage (3, true), "HEAD D ON");
}
} // namespace
} // namespace ov::test

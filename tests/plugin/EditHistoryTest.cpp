/*
 * Checks the undo history by itself, with no processor behind it. Small numbered steps are
 * recorded, then undo and redo are called and the descriptions they return show which step was
 * reached. The cases cover order, the loss of redo after a new step, the capacity limit and
 * clearing.
 */
#include "plugin/EditHistory.h"

#include <gtest/gtest.h>

namespace
{
// Step n leads from program number n to n + 1, so consecutive steps join up.
ov::EditStep stepNamed (int n)
{
    ov::EditStep step;
    step.description = "STEP " + juce::String (n);
    step.before.presetIndex = n;
    step.after.presetIndex = n + 1;
    return step;
}
} // namespace

TEST (EditHistory, UndoAndRedoWalkTheStepsInOrder)
{
    ov::EditHistory history;
    EXPECT_FALSE (history.undo().has_value());

    for (int n = 0; n < 3; ++n)
        history.record (stepNamed (n));

    EXPECT_EQ (history.undo()->description, "STEP 2");
    EXPECT_EQ (history.undo()->description, "STEP 1");
    EXPECT_EQ (history.redo()->description, "STEP 1");
    EXPECT_EQ (history.redo()->description, "STEP 2");
    EXPECT_FALSE (history.redo().has_value());
    EXPECT_EQ (history.undoableSteps(), 3u);
}

TEST (EditHistory, ANewStepDropsWhatWasUndone)
{
    ov::EditHistory history;

    for (int n = 0; n < 3; ++n)
        history.record (stepNamed (n));

    history.undo();
    history.undo();
    history.record (stepNamed (7));

    // STEP 2 and STEP 1 were waiting to be redone; recording STEP 7 drops both and puts it
    // directly on top of STEP 0.
    EXPECT_EQ (history.redoableSteps(), 0u);
    EXPECT_EQ (history.undo()->description, "STEP 7");
    EXPECT_EQ (history.undo()->description, "STEP 0");
    EXPECT_FALSE (history.undo().has_value());
}

TEST (EditHistory, BeyondItsCapacityTheOldestStepsAreForgotten)
{
    ov::EditHistory history;
    const auto recorded = (int) ov::EditHistory::capacity + 10;

    for (int n = 0; n < recorded; ++n)
        history.record (stepNamed (n));

    EXPECT_EQ (history.undoableSteps(), ov::EditHistory::capacity);
    std::optional<ov::EditStep> last;

    // Undoes until nothing is returned, which leaves the oldest surviving step in `last`. Ten more
    // than the capacity were recorded, so STEP 0 to STEP 9 are gone.
    for (auto step = history.undo(); step.has_value(); step = history.undo())
        last = step;

    ASSERT_TRUE (last.has_value());
    EXPECT_EQ (last->description, "STEP 10");
}

TEST (EditHistory, ClearForgetsEverything)
{
    ov::EditHistory history;
    history.record (stepNamed (0));
    history.record (stepNamed (1));
    history.undo();
    history.clear();

    EXPECT_FALSE (history.undo().has_value());
    EXPECT_FALSE (history.redo().has_value());
}

/*
 * Exercises score edits on a live processor and checks what each may touch: dice, clear and rotate
 * drop the program index to -1 but keep the program name, state revision and parameters, while a
 * rotation with nothing to move keeps the index as well. The tests prepare the score through
 * ProcessorTestAccess, act through the processor's own methods and compare snapshots. A program
 * must be loaded before length and score are set up, because loading writes both parameters and
 * degrees.
 */
#include "DistinctScore.h"
#include "ProcessorTestAccess.h"
#include "plugin/OrvikProcessor.h"
#include "programs/ScoreEditing.h"

#include <gtest/gtest.h>

namespace ov
{
namespace
{
using test::fillDistinct;
using test::snapshotOf;

class ProcessorScoreEdits : public ::testing::Test
{
protected:
    void setLength (int steps)
    {
        auto* parameter = processor.findParameter ("steps");
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) steps));
    }

    juce::ValueTree parameterState() { return ProcessorTestAccess::parameters (processor).copyState(); }

    // Must stay above the processor: members are built in order and destroyed in reverse, so JUCE
    // is up for the processor's whole life.
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    OrvikProcessor processor;
};

TEST_F (ProcessorScoreEdits, EveryEditLeavesTheFactoryProgramButNoParameterMoves)
{
    const std::pair<const char*, std::function<void (OrvikProcessor&)>> edits[] {
        { "dice", [] (OrvikProcessor& p) { p.diceLayer (layerGate); } },
        { "clear", [] (OrvikProcessor& p) { p.clearLayer (layerNote); } },
        { "rotate", [] (OrvikProcessor& p) { p.rotateScore (+1); } },
    };

    for (const auto& [name, edit] : edits)
    {
        // Reloading on each pass puts the index back to 3; otherwise the -1 left by the previous
        // edit would satisfy the check by itself.
        processor.applyPreset (3);
        const auto parametersBefore = parameterState();
        const auto nameBefore = processor.getPresetName();
        const auto revisionBefore = processor.getStateRevision();

        edit (processor);

        EXPECT_EQ (processor.getPresetIndex(), -1) << name;
        EXPECT_EQ (processor.getPresetName(), nameBefore) << name;
        EXPECT_EQ (processor.getStateRevision(), revisionBefore) << name;
        EXPECT_TRUE (parameterState().isEquivalentTo (parametersBefore)) << name;
    }
}

TEST_F (ProcessorScoreEdits, EachDiceCountsAndTwoQuickPressesDiffer)
{
    processor.diceLayer (layerNote);
    const auto first = snapshotOf (processor.getScore());
    processor.diceLayer (layerNote);

    EXPECT_EQ (ProcessorTestAccess::diceCounter (processor), 2);
    EXPECT_TRUE (snapshotOf (processor.getScore()) != first);
}

TEST_F (ProcessorScoreEdits, RotateBelowLengthTwoKeepsTheProgramNumber)
{
    processor.applyPreset (2);
    setLength (1);
    fillDistinct (ProcessorTestAccess::score (processor));
    const auto before = snapshotOf (processor.getScore());

    processor.rotateScore (+1);

    EXPECT_EQ (processor.getPresetIndex(), 2);
    EXPECT_TRUE (snapshotOf (processor.getScore()) == before);
}

TEST_F (ProcessorScoreEdits, RotateActsOnTheLiveLength)
{
    setLength (5);
    fillDistinct (ProcessorTestAccess::score (processor));
    Score expected;
    fillDistinct (expected);
    // The free function gets the length 5 explicitly, so the results match only if the processor
    // reads the current "steps" value.
    ov::rotateScore (expected, 5, -1);

    processor.rotateScore (-1);

    EXPECT_TRUE (snapshotOf (processor.getScore()) == snapshotOf (expected));
}

} // namespace
} // namespace ov

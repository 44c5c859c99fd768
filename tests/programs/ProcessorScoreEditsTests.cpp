/*
 * Drives a real OrvikProcessor through score edits and compares presetIndex, name, stateRevision,
 * parameters and score snapshots before and after. The fixture gives each test a fresh processor,
 * so presetIndex and diceCounter carry nothing over. An edit that changes the score drops the
 * program number to -1, while a refused one keeps it.
 */
#include "ScoreSnapshot.h"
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
    // The host-facing setter takes a 0..1 value, so the step count goes through the parameter's
    // own range first.
    void setLength (int steps)
    {
        auto* parameter = processor.parameters.getParameter ("steps");
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) steps));
    }

    juce::ValueTree parameterState() { return processor.parameters.copyState(); }

    // Declared before the processor, so JUCE is initialised when the processor is built and still
    // running when it is destroyed.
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
        // Reapplied on each pass, because the previous edit left presetIndex at -1.
        processor.applyPreset (3);
        const auto parametersBefore = parameterState();
        const auto nameBefore = processor.getPresetName();
        const auto revisionBefore = processor.stateRevision.load();

        edit (processor);

        EXPECT_EQ (processor.presetIndex.load(), -1) << name;
        EXPECT_EQ (processor.getPresetName(), nameBefore) << name;
        EXPECT_EQ (processor.stateRevision.load(), revisionBefore) << name;
        EXPECT_TRUE (parameterState().isEquivalentTo (parametersBefore)) << name;
    }
}

TEST_F (ProcessorScoreEdits, EachDiceCountsAndTwoQuickPressesDiffer)
{
    processor.diceLayer (layerNote);
    const auto first = snapshotOf (processor.score);
    processor.diceLayer (layerNote);

    EXPECT_EQ (processor.diceCounter, 2);
    EXPECT_TRUE (snapshotOf (processor.score) != first);
}

TEST_F (ProcessorScoreEdits, RotateBelowLengthTwoKeepsTheProgramNumber)
{
    processor.applyPreset (2);
    setLength (1);
    // Filled after the preset and length are set, so neither can overwrite the contents being
    // compared.
    fillDistinct (processor.score);
    const auto before = snapshotOf (processor.score);

    processor.rotateScore (+1);

    EXPECT_EQ (processor.presetIndex.load(), 2);
    EXPECT_TRUE (snapshotOf (processor.score) == before);
}

TEST_F (ProcessorScoreEdits, RotateActsOnTheLiveLength)
{
    setLength (5);
    fillDistinct (processor.score);
    Score expected;
    fillDistinct (expected);
    // Left by one inside length 5 turns degrees -1 0 1 2 3 into 0 1 2 3 -1, and steps 5 to 15
    // stay.
    ov::rotateScore (expected, 5, -1);

    processor.rotateScore (-1);

    EXPECT_TRUE (snapshotOf (processor.score) == snapshotOf (expected));
}

} // namespace
} // namespace ov

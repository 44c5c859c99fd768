// The transport torture in the test suite: four seeds of 250,000 blocks each (orvik-torture runs more).
#include "TemporaryHome.h"
#include "TortureRun.h"

#include <gtest/gtest.h>

namespace
{
class TransportTorture : public ::testing::TestWithParam<int>
{
};
} // namespace

TEST_P (TransportTorture, AQuarterMillionRandomBlocksHoldEveryCheck)
{
    ov::test::TemporaryHome home;
    const auto result = ov::torture::runTorture ({ GetParam(), 250000 });
    ASSERT_TRUE (result.passed()) << "seed " << GetParam() << ", block " << result.failedBlock << ": " << result.failure;

    // The run went through what it is meant to.
    const auto& f = result.figures;
    EXPECT_GE (f.blocks, 250000);
    EXPECT_GT (f.noteOns, 20000);
    EXPECT_GT (f.roundedStretches, 300);
    EXPECT_GT (f.comparedNotes, 10000);
    EXPECT_GT (f.loopWraps, 20);
    EXPECT_GT (f.rateChanges, 20);
    EXPECT_GT (f.blocksWithoutPlayHead, 0);
    EXPECT_GT (f.operations.programs, 0);
    EXPECT_GT (f.operations.presetFiles, 0);
    EXPECT_GT (f.operations.hostStates, 0);
    EXPECT_GT (f.operations.keysInputs, 0);
}

INSTANTIATE_TEST_SUITE_P (Seeds, TransportTorture, ::testing::Range (1, 5));

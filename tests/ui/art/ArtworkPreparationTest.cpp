// The panel's artwork made in the background before an editor opens: one preparation per process,
// images held while it lives, a panel that waits for it, and a prompt stop.
#include "HostInstance.h"
#include "WidgetFixture.h"

#include "BinaryData.h"
#include "plugin/OrvikProcessor.h"
#include "ui/art/ArtworkPreparation.h"
#include "ui/art/PanelBackdrop.h"
#include "ui/panel/Panel.h"

namespace ov::test
{
namespace
{
using ui::ArtworkPreparation;

/** Whether JUCE's image cache holds the decoded face (nothing else keeps it there). */
bool faceIsCached()
{
    juce::ImageCache::releaseUnusedImages();
    return juce::ImageCache::getFromHashCode ((juce::int64) (juce::pointer_sized_int) BinaryData::face_png).isValid();
}

class ArtworkPreparationTest : public WidgetFixture
{
};

TEST_F (ArtworkPreparationTest, OnePreparationIsSharedAndHoldsTheDecodedImagesWhileItLives)
{
    ASSERT_FALSE (faceIsCached());

    auto first = ArtworkPreparation::start();
    auto second = ArtworkPreparation::start();
    EXPECT_EQ (first, second);

    ArtworkPreparation::waitForAnyUnderWay();
    EXPECT_TRUE (first->isReady());
    EXPECT_TRUE (faceIsCached());
    EXPECT_TRUE (ui::PanelBackdrop::getInstance()->getDesignSize().isValid());

    first.reset();
    EXPECT_TRUE (faceIsCached()) << "a holder is left";
    second.reset();
    EXPECT_FALSE (faceIsCached()) << "the last holder lets the images go";

    auto later = ArtworkPreparation::start();
    EXPECT_NE (later.get(), nullptr);
    ArtworkPreparation::waitForAnyUnderWay();
    EXPECT_TRUE (later->isReady());
}

TEST_F (ArtworkPreparationTest, APanelBuiltWhileItRunsWaitsForIt)
{
    auto preparation = ArtworkPreparation::start();
    OrvikProcessor processor;
    ui::Panel panel (processor);
    EXPECT_TRUE (preparation->isReady());
}

TEST_F (ArtworkPreparationTest, WithNonePreparedThereIsNothingToWaitFor)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    ArtworkPreparation::waitForAnyUnderWay();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 50.0);
}

TEST_F (ArtworkPreparationTest, LettingGoAtOnceStopsTheThreadBeforeItComposesTheBackdrop)
{
    // Let go while the thread still holds back, it stops there: no backdrop is made. (The test hangs if it
    // does not stop at all.)
    ui::PanelBackdrop::deleteInstance();
    for (int i = 0; i < 5; ++i)
        ArtworkPreparation::start().reset();
    EXPECT_EQ (ui::PanelBackdrop::getInstanceWithoutCreating(), nullptr);
}

TEST_F (ArtworkPreparationTest, OnlyAProcessorInAHostStartsIt)
{
    {
        // Tools and tests build processors without a plug-in wrapper: no preparation.
        OrvikProcessor processor;
        ArtworkPreparation::waitForAnyUnderWay();
        EXPECT_FALSE (faceIsCached());
    }

    {
        const auto instance = makeHostInstance();
        ArtworkPreparation::waitForAnyUnderWay();
        EXPECT_TRUE (faceIsCached());
    }
    EXPECT_FALSE (faceIsCached()) << "the instance took its preparation with it";
}

} // namespace
} // namespace ov::test

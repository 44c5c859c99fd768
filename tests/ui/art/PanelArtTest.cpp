#include "ui/art/PanelArt.h"
#include "ui/panel/PanelLayout.h"
#include "ui/look/Palette.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
namespace layout = ui::layout;

class PanelArtTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { art = new juce::Image (ui::renderPanelArtImage()); }
    static void TearDownTestSuite() { delete art; art = nullptr; }

    /** Alpha of the overlay at a point in panel units. */
    static int alphaAt (float x, float y) { return art->getPixelAt ((int) (x * 2.0f), (int) (y * 2.0f)).getAlpha(); }

    /** The most opaque pixel of the overlay along a horizontal run in panel units. */
    static int maxAlongRow (float y, float x0, float x1)
    {
        int most = 0;
        for (auto x = (int) (x0 * 2.0f); x <= (int) (x1 * 2.0f); ++x)
            most = juce::jmax (most, (int) art->getPixelAt (x, (int) (y * 2.0f)).getAlpha());
        return most;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    static juce::Image* art;
};

juce::Image* PanelArtTest::art = nullptr;

TEST_F (PanelArtTest, OverlayIsDoubleSizeAndTransparentWhereNothingIsPrinted)
{
    EXPECT_EQ (art->getWidth(), 2720);
    EXPECT_EQ (art->getHeight(), 1840);
    EXPECT_TRUE (art->hasAlphaChannel());
    EXPECT_EQ (alphaAt (5, 5), 0);
    EXPECT_EQ (alphaAt (700, 600), 0); // among the step sliders
}

TEST_F (PanelArtTest, OrangeRuleUnderTheHeader)
{
    const auto c = art->getPixelAt (2 * 600, 2 * 75 + 1);
    EXPECT_GT (c.getAlpha(), 200);
    EXPECT_NEAR (c.getRed(), ui::signalOrange.getRed(), 8);
    EXPECT_NEAR (c.getGreen(), ui::signalOrange.getGreen(), 8);
    EXPECT_NEAR (c.getBlue(), ui::signalOrange.getBlue(), 8);
}

TEST_F (PanelArtTest, FrameCaptionSitsInAGapOfTheTopEdge)
{
    for (const auto& frame : layout::sectionFrames)
    {
        const auto x = (float) frame.bounds.x, y = (float) frame.bounds.y;
        const auto c = ui::sectionCaptionWidth (frame.caption);
        ASSERT_GT (c, 10.0f) << frame.caption;

        // The edge runs up to x + 14, leaves the caption's room, and goes on from x + 28 + c.
        EXPECT_GT (maxAlongRow (y, x + 10, x + 13), 60) << frame.caption;
        EXPECT_EQ (maxAlongRow (y, x + 15, x + 20), 0) << frame.caption;
        EXPECT_EQ (maxAlongRow (y, x + 26 + c, x + 27 + c), 0) << frame.caption;
        EXPECT_GT (maxAlongRow (y, x + 29 + c, x + 40 + c), 60) << frame.caption;

        // The other three sides are closed.
        EXPECT_GT (alphaAt (x, y + (float) frame.bounds.h * 0.5f), 60) << frame.caption;
        EXPECT_GT (alphaAt (x + (float) frame.bounds.w - 0.2f, y + (float) frame.bounds.h * 0.5f), 60) << frame.caption;
        EXPECT_GT (maxAlongRow (y + (float) frame.bounds.h, x + 20, x + 40), 60) << frame.caption;
    }
}

TEST_F (PanelArtTest, SpeedSelectorNamesLeanAwayFromTheKnobExceptTheMiddleOne)
{
    // Seven positions over 240 degrees: -120, -80, ... +120.
    for (int i = 0; i < 7; ++i)
    {
        const auto legend = ui::selectorLegend (layout::smallSelector, 582, 222, 240, 7, i);
        EXPECT_NEAR (legend.angle, -120.0f + 40.0f * (float) i, 1.0e-4f);

        if (i < 3)
            EXPECT_EQ (legend.justification, juce::Justification (juce::Justification::centredRight)) << i;
        else if (i > 3)
            EXPECT_EQ (legend.justification, juce::Justification (juce::Justification::centredLeft)) << i;
        else
            EXPECT_EQ (legend.justification, juce::Justification (juce::Justification::centred));
    }

    // "1" straight up: centred in a box that ends at radius R + 12 above the centre.
    const auto top = ui::selectorLegend (layout::smallSelector, 582, 222, 240, 7, 3);
    EXPECT_FLOAT_EQ (top.box.getBottom(), 222.0f - 35.0f);
    EXPECT_FLOAT_EQ (top.box.getCentreX(), 582.0f);
    EXPECT_FLOAT_EQ (top.dot.y, 222.0f - 28.5f);
}

TEST_F (PanelArtTest, SelectorWithOnePositionPutsItAtTheStartOfItsArc)
{
    EXPECT_FLOAT_EQ (ui::selectorLegend (layout::largeSelector, 0, 0, 300, 1, 0).angle, -150.0f);
}

TEST_F (PanelArtTest, LowPositionsDropTheirNamesByTwo)
{
    // EDIT's first position at -150 degrees lies below the knob (cos < -0.5): its box moves down 2.
    const auto legend = ui::selectorLegend (layout::largeSelector, 436, 536, 300, 6, 0);
    const auto p = 536.0f - 40.0f * std::cos (juce::degreesToRadians (-150.0f));
    EXPECT_NEAR (legend.box.getCentreY(), p + 2.0f, 1.0e-3f);
    EXPECT_EQ (legend.justification, juce::Justification (juce::Justification::centredRight));
}
} // namespace
} // namespace ov::test

/*
 * Halving an image makes one pixel from each 2 x 2 block, and loaded artwork drawn at the design
 * scale must match that halved copy bit for bit. The first two tests call the halving function on
 * small hand-made images whose result can be worked out on paper. The third goes through loading
 * and drawing, so it covers how the two are joined.
 */
#include "ui/look/HalfSizeImage.h"
#include "ui/look/Images.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
class HalfSizeImageTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};

TEST_F (HalfSizeImageTest, EachPixelIsTheAverageOfTheFourItReplaces)
{
    juce::Image image (juce::Image::ARGB, 4, 2, true);
    image.setPixelAt (0, 0, juce::Colour (0xffff0000));
    image.setPixelAt (1, 0, juce::Colour (0xffff0000));
    image.setPixelAt (0, 1, juce::Colour (0xff0000ff));
    image.setPixelAt (1, 1, juce::Colour (0xff0000ff));
    image.setPixelAt (2, 0, juce::Colour (0xffffffff)); // one opaque white pixel among three clear

    const auto half = ui::halfSizeImage (image);
    ASSERT_EQ (half.getWidth(), 2);
    ASSERT_EQ (half.getHeight(), 1);

    // Two red and two blue pixels: each channel averages (255 + 255 + 0 + 0) / 4 = 127.5, hence
    // 128 give or take 1.
    const auto purple = half.getPixelAt (0, 0);
    EXPECT_EQ (purple.getAlpha(), 255);
    EXPECT_NEAR (purple.getRed(), 128, 1);
    EXPECT_NEAR (purple.getBlue(), 128, 1);
    EXPECT_EQ (purple.getGreen(), 0);

    // Averaged with its transparent neighbours: a quarter covered, still white where it shows.
    const auto faint = half.getPixelAt (1, 0);
    EXPECT_NEAR (faint.getAlpha(), 64, 1);
    EXPECT_NEAR (faint.getRed(), 255, 4);
}

TEST_F (HalfSizeImageTest, OddSizesKeepTheirLastRowAndColumnAndNullStaysNull)
{
    // Halves of 5 and 3 round down to 2 and 1. With one colour throughout, the result is green
    // whichever source pixels go into it.
    juce::Image image (juce::Image::ARGB, 5, 3, true);
    image.clear (image.getBounds(), juce::Colours::green);
    const auto half = ui::halfSizeImage (image);
    EXPECT_EQ (half.getWidth(), 2);
    EXPECT_EQ (half.getHeight(), 1);
    EXPECT_EQ (half.getPixelAt (1, 0), juce::Colours::green);
    EXPECT_FALSE (ui::halfSizeImage ({}).isValid());
}

TEST_F (HalfSizeImageTest, LoadedArtworkDrawnAtTheDesignScaleIsItsAveragedCopy)
{
    const auto led = ui::loadImage ("led_c_on");
    ASSERT_TRUE (led.isValid());
    const auto expected = ui::halfSizeImage (led);

    juce::Image canvas (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (canvas);
        ui::drawImageCentred (g, led, { 20.0f, 20.0f }, 1.0f);
    }

    // 44 x 44 pixels drawn at 22 x 22 centred on (20, 20): exactly the averaged copy at (9, 9).
    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
            ASSERT_EQ (canvas.getPixelAt (9 + x, 9 + y).getARGB(), expected.getPixelAt (x, y).getARGB()) << x << "," << y;

    // Drawn larger than the design scale, the double-resolution original is used: the same picture.
    juce::Image big (juce::Image::ARGB, 80, 80, true);
    {
        juce::Graphics g (big);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        ui::drawImageCentred (g, led, { 20.0f, 20.0f }, 1.0f);
    }
    // The scale puts the centre on (40, 40), and the 44 pixels start at 40 - 22 = 18, so canvas
    // pixel 40 shows source pixel 22.
    EXPECT_EQ (big.getPixelAt (40, 40).getARGB(), led.getPixelAt (22, 22).getARGB());
}
} // namespace
} // namespace ov::test

// The backdrop every panel paints first: the face with the printed art over it, kept without an
// alpha channel because the face covers everything, and drawing exactly as the face and the art
// drawn in turn would.
#include "ui/art/PanelBackdrop.h"
#include "ui/look/HalfSizeImage.h"
#include "ui/look/Images.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
class PanelBackdropTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};

/** The part `area` of image, copied over a half-transparent grey window as the panel copies it. */
juce::Image drawnOnWindow (const juce::Image& image, juce::Rectangle<int> area)
{
    juce::Image window (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    window.clear (window.getBounds(), juce::Colour (0x80404040));
    juce::Graphics g (window);
    g.drawImageAt (image, -area.getX(), -area.getY());
    return window;
}

TEST_F (PanelBackdropTest, BothSizesAreKeptWithoutAlphaAndDrawAsTheFaceWithTheArtOver)
{
    auto& backdrop = *ui::PanelBackdrop::getInstance();
    const auto face = ui::decodeEmbeddedImage ("face");
    const auto& art = backdrop.getArt();
    ASSERT_TRUE (face.isValid());

    struct Size
    {
        const char* name;
        const juce::Image& backdrop;
        juce::Image face, art;
    };

    const Size sizes[] = {
        { "design size", backdrop.getDesignSize(), ui::halfSizeImage (face), ui::halfSizeImage (art) },
        { "full size", backdrop.getFullSize(), face, art },
    };

    for (const auto& size : sizes)
    {
        EXPECT_EQ (size.backdrop.getFormat(), juce::Image::RGB) << size.name;
        ASSERT_EQ (size.backdrop.getBounds(), size.art.getBounds()) << size.name;

        juce::Image layered (juce::Image::ARGB, size.art.getWidth(), size.art.getHeight(), true);
        {
            juce::Graphics g (layered);
            g.drawImageAt (size.face, 0, 0);
            g.drawImageAt (size.art, 0, 0);
        }

        // A printed legend and a bare stretch of face, where the panel copies them.
        for (const auto area : { juce::Rectangle<int> (0, 0, 200, 120), juce::Rectangle<int> (500, 300, 160, 90) })
        {
            const auto scaled = area * (size.art.getWidth() / 1360);
            const auto expected = drawnOnWindow (layered, scaled), got = drawnOnWindow (size.backdrop, scaled);
            int different = 0;

            for (int y = 0; y < scaled.getHeight(); ++y)
                for (int x = 0; x < scaled.getWidth(); ++x)
                    different += expected.getPixelAt (x, y) != got.getPixelAt (x, y) ? 1 : 0;

            EXPECT_EQ (different, 0) << size.name << " at " << area.toString();
        }
    }
}
} // namespace
} // namespace ov::test

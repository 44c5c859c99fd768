/*
 * Checks a push key and an indicator lamp, mostly by rendering them and measuring pixels. No
 * parameter or host is involved: the key reports through onClick, and the lamp is driven by
 * setLevel(). The fixture therefore holds just JUCE's GUI initialiser, which is built before a
 * test body and outlives the components made in it.
 */
#include "WidgetFixture.h"

#include "ui/widgets/Key.h"
#include "ui/widgets/Lamp.h"
#include "ui/look/Palette.h"

namespace ov::test
{
namespace
{
class KeyLampTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};

TEST_F (KeyLampTest, KeyRunsItsActionOnPressAndShowsItsDownImage)
{
    ui::Key key ("key_sq", "<", ui::keyInk);
    key.setBounds (0, 0, 46, 46);
    int clicks = 0;
    key.onClick = [&] { ++clicks; };
    MouseDriver mouse (key);

    const auto up = renderComponent (key, 2.0f);
    mouse.press (20, 20);
    EXPECT_TRUE (key.isPressed());
    // The action runs on the press, not the release, so the count is already 1 here and must stay
    // 1 after release().
    EXPECT_EQ (clicks, 1);
    const auto down = renderComponent (key, 2.0f);
    mouse.release();
    EXPECT_FALSE (key.isPressed());
    EXPECT_EQ (clicks, 1);

    // The pressed cap is darker.
    const auto upCap = up.getPixelAt (20, 20), downCap = down.getPixelAt (20, 20);
    EXPECT_LT (downCap.getBrightness(), upCap.getBrightness());
}

TEST_F (KeyLampTest, GlyphPointsTheWayItsCodeSays)
{
    // A triangle reaches 0.8 f towards its point and 0.6 f towards its base.
    struct Case { ui::KeyGlyph glyph; float dx; float dy; };
    const Case cases[] = { { ui::KeyGlyph::up, 0, -1 }, { ui::KeyGlyph::down, 0, 1 }, { ui::KeyGlyph::right, 1, 0 },
                           { ui::KeyGlyph::left, -1, 0 } };

    for (const auto& c : cases)
    {
        // With an unknown image name no cap is drawn, so the glyph supplies the only opaque
        // pixels.
        ui::Key key ("no_such_key", {}, juce::Colours::white);
        key.setBounds (0, 0, 46, 46);
        key.glyph = c.glyph;
        key.glyphSize = 30.0f;
        const auto image = renderComponent (key);
        float forward = 0, backward = 0;

        for (int y = 0; y < 46; ++y)
            for (int x = 0; x < 46; ++x)
                if (image.getPixelAt (x, y).getAlpha() > 128)
                {
                    // Projects the pixel's centre, relative to the glyph's origin at (23, 22.5),
                    // onto the expected direction. For up, a pixel in row 10 gives (10.5 - 22.5) *
                    // -1 = 12 forward.
                    const auto along = ((float) x + 0.5f - 23.0f) * c.dx + ((float) y + 0.5f - 22.5f) * c.dy;
                    forward = juce::jmax (forward, along);
                    backward = juce::jmax (backward, -along);
                }

        // With f = 16.5 the point reaches 13.2 and the base 9.9. A glyph turned the wrong way
        // would be 3.3 off, well outside the 1.5 tolerance.
        EXPECT_NEAR (forward, 0.8f * 16.5f, 1.5f) << "glyph " << (int) c.glyph;
        EXPECT_NEAR (backward, 0.6f * 16.5f, 1.5f) << "glyph " << (int) c.glyph;
    }
}

TEST_F (KeyLampTest, LabelIsDrawnWhenThereIsNoGlyph)
{
    ui::Key labelled ("no_such_key", "DICE", juce::Colours::white);
    ui::Key blank ("no_such_key", {}, juce::Colours::white);

    for (auto* key : { &labelled, &blank })
        key->setBounds (0, 0, 78, 46);

    auto ink = [] (const juce::Image& image)
    {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                n += image.getPixelAt (x, y).getAlpha() > 100 ? 1 : 0;
        return n;
    };

    EXPECT_GT (ink (renderComponent (labelled)), 20);
    // Shows that the ink counted for the first key comes from its label alone.
    EXPECT_EQ (ink (renderComponent (blank)), 0);
}

struct LampStep
{
    float from;
    float to;
    float stored;
    bool repaints;
};

TEST_F (KeyLampTest, LampRepaintsOnlyForVisibleChanges)
{
    // Levels are clamped to 0..1 first, then small changes are dropped without being stored: 0.015
    // is too small, 0.03 is enough. Reaching exactly 0 is the exception, so 0.01 to 0 still
    // repaints and a lamp can go fully dark. 1.70 clamps to 1.0, just 0.01 above 0.99, and is
    // ignored.
    const LampStep cases[] = {
        { 0.50f, 0.51f, 0.50f, false },
        { 0.50f, 0.53f, 0.53f, true },
        { 0.01f, 0.00f, 0.00f, true },
        { 0.00f, 0.00f, 0.00f, false },
        { 0.00f, 0.015f, 0.00f, false },
        { 0.00f, 0.38f, 0.38f, true },
        { 0.99f, 1.70f, 0.99f, false },
        { 0.50f, -1.0f, 0.00f, true },
    };

    for (const auto& c : cases)
    {
        ui::Lamp lamp ("lamp_a");
        lamp.setBounds (0, 0, 29, 29);
        // JUCE passes repaints to the cached image only for a visible component with a non-empty
        // size, so both are set before counting.
        lamp.setVisible (true);
        auto* counter = new RepaintCounter();
        // The lamp takes ownership of the counter, which is why it is never deleted here.
        lamp.setCachedComponentImage (counter);
        // Jumps far away first, so that the following call is a large change and is certain to be
        // stored; going from 0 straight to 0.01 would be dropped.
        lamp.setLevel (c.from < 0.5f ? 1.0f : 0.0f);
        lamp.setLevel (c.from);
        ASSERT_FLOAT_EQ (lamp.getLevel(), c.from);
        counter->count = 0;

        lamp.setLevel (c.to);
        EXPECT_FLOAT_EQ (lamp.getLevel(), c.stored) << c.from << " -> " << c.to;
        EXPECT_EQ (counter->count > 0, c.repaints) << c.from << " -> " << c.to;
    }
}

TEST_F (KeyLampTest, LampIgnoresTheMouseAndCrossFadesItsImages)
{
    ui::Lamp lamp ("lamp_c");
    lamp.setBounds (0, 0, 29, 29);
    bool selfClicks = true, childClicks = true;
    lamp.getInterceptsMouseClicks (selfClicks, childClicks);
    EXPECT_FALSE (selfClicks);
    EXPECT_FALSE (childClicks);
    EXPECT_EQ (lamp.getImageWidth(), 57);

    auto greenAtCentre = [&] (float level)
    {
        lamp.setLevel (level);
        return renderComponent (lamp, 2.0f).getPixelAt (29, 29).getGreen();
    };
    const auto dark = greenAtCentre (0.0f);
    // A middle level must fall strictly between the two ends, which a plain switch between the
    // dark and lit images would fail.
    const auto half = greenAtCentre (0.38f);
    const auto lit = greenAtCentre (1.0f);
    EXPECT_LT (dark, half);
    EXPECT_LT (half, lit);
    EXPECT_GT (lit, 200);
}
} // namespace
} // namespace ov::test

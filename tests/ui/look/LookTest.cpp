/*
 * Checks the embedded images, the drawing helpers and the choice of fonts, mostly by drawing into
 * small off-screen images and reading the pixels back. Images are loaded by name and held against
 * one table of sizes. Text is judged by how far right its ink reaches, or by comparing two
 * canvases pixel by pixel. The rules for choosing a font family are given their own lists of
 * installed families, while the tests of the embedded label font are skipped where that font is
 * not in use.
 */
#include "ui/look/FontChoice.h"
#include "ui/look/Fonts.h"
#include "ui/look/Images.h"
#include "ui/look/TextDrawing.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
// Each test gets a new fixture, so JUCE is started before the test body makes its first font or
// image and shut down after the body's locals are gone.
class LookTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};

struct ImageSpec
{
    const char* name;
    int width;
    int height;
};

// Every embedded image with its pixel size (twice the size it is shown at).
const ImageSpec embeddedImages[] = {
    { "face", 2720, 1840 }, { "crt_glass", 820, 460 }, { "fader_cap", 68, 88 },
    { "knobM", 128, 7808 }, { "knobS", 100, 6100 }, { "selL", 120, 7320 }, { "selS", 100, 6100 },
    { "toggle_0", 112, 112 }, { "toggle_1", 112, 112 }, { "toggle_2", 112, 112 },
    { "key_sq_up", 92, 92 }, { "key_sq_down", 92, 92 }, { "key_save_up", 124, 92 }, { "key_save_down", 124, 92 },
    { "key_dice_up", 156, 92 }, { "key_dice_down", 156, 92 }, { "key_clear_up", 156, 92 }, { "key_clear_down", 156, 92 },
    { "key_shift_up", 140, 112 }, { "key_shift_down", 140, 112 }, { "key_head_up", 124, 88 }, { "key_head_down", 124, 88 },
    { "stepkey_red_up", 76, 112 }, { "stepkey_red_down", 76, 112 }, { "stepkey_orange_up", 76, 112 },
    { "stepkey_orange_down", 76, 112 }, { "stepkey_yellow_up", 76, 112 }, { "stepkey_yellow_down", 76, 112 },
    { "stepkey_cream_up", 76, 112 }, { "stepkey_cream_down", 76, 112 },
    { "led_a_on", 44, 44 }, { "led_b_on", 44, 44 }, { "led_c_on", 44, 44 }, { "led_d_on", 44, 44 },
    { "led_a_off", 44, 44 }, { "led_b_off", 44, 44 }, { "led_c_off", 44, 44 }, { "led_d_off", 44, 44 },
    { "lamp_a_on", 57, 57 }, { "lamp_b_on", 57, 57 }, { "lamp_c_on", 57, 57 }, { "lamp_d_on", 57, 57 },
    { "lamp_a_off", 57, 57 }, { "lamp_b_off", 57, 57 }, { "lamp_c_off", 57, 57 }, { "lamp_d_off", 57, 57 },
    { "lamp_on", 83, 83 },
};

TEST_F (LookTest, EveryImageIsEmbeddedAtItsSizeWithAlpha)
{
    // This counts the rows of the table, so a row added or dropped by accident is noticed; the
    // number has to change together with the table.
    ASSERT_EQ (std::size (embeddedImages), 47u);

    for (const auto& spec : embeddedImages)
    {
        const auto image = ui::loadImage (spec.name);
        // Stops the test at the first image that fails to load, as the size and alpha checks below
        // would say nothing useful about a null image.
        ASSERT_TRUE (image.isValid()) << spec.name;
        EXPECT_EQ (image.getWidth(), spec.width) << spec.name;
        EXPECT_EQ (image.getHeight(), spec.height) << spec.name;
        EXPECT_TRUE (image.hasAlphaChannel()) << spec.name;
    }
}

TEST_F (LookTest, ImagesOtherThanTheFaceHaveTransparentCorners)
{
    // The face and the glass are left out because their corners are not required to be clear. For
    // the others, an opaque pixel at (0, 0) would show as a box around the drawing.
    for (const auto& spec : embeddedImages)
        if (juce::String (spec.name) != "face" && juce::String (spec.name) != "crt_glass")
            EXPECT_EQ (ui::loadImage (spec.name).getPixelAt (0, 0).getAlpha(), 0) << spec.name;

    // The face is 2720 by 1840, so (1360, 920) is its centre, which has to be fully opaque.
    EXPECT_EQ (ui::loadImage ("face").getPixelAt (1360, 920).getAlpha(), 255);
}

TEST_F (LookTest, UnknownImageIsNull)
{
    EXPECT_FALSE (ui::loadImage ("no_such_image").isValid());
    EXPECT_FALSE (ui::loadImage ("Jost500Medium").isValid());   // a font, not a PNG
    EXPECT_FALSE (ui::loadImage ("").isValid());
}

TEST_F (LookTest, DrawImageCentredDrawsAtHalfSize)
{
    // Eight pixels drawn at half size make four: centred on 10 they cover 8 to 11, so 7 and 12
    // must stay clear on either side.
    juce::Image red (juce::Image::ARGB, 8, 8, true);
    red.clear (red.getBounds(), juce::Colours::red);
    juce::Image canvas (juce::Image::ARGB, 20, 20, true);
    {
        // The inner scope ends the Graphics before the pixels are read, so whatever it still holds
        // back has reached the canvas.
        juce::Graphics g (canvas);
        ui::drawImageCentred (g, red, { 10.0f, 10.0f }, 1.0f);
        // Zero opacity must leave no trace at (3, 3), and the null image on the next line must be
        // accepted without failing.
        ui::drawImageCentred (g, red, { 3.0f, 3.0f }, 0.0f);
        ui::drawImageCentred (g, juce::Image(), { 15.0f, 15.0f }, 1.0f);
    }
    EXPECT_EQ (canvas.getPixelAt (8, 8).getAlpha(), 255);
    EXPECT_EQ (canvas.getPixelAt (11, 11).getAlpha(), 255);
    EXPECT_EQ (canvas.getPixelAt (7, 10).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (12, 10).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (3, 3).getAlpha(), 0);

    juce::Image faded (juce::Image::ARGB, 20, 20, true);
    {
        juce::Graphics g (faded);
        ui::drawImageCentred (g, red, { 10.0f, 10.0f }, 0.5f);
        g.setColour (juce::Colours::blue);
        g.fillRect (0, 0, 2, 2);   // opacity is back to 1 afterwards
    }
    // Half of 255 is 127.5, hence 128 with a little room for rounding. The blue corner, filled
    // after the image, must be fully opaque, which it would not be if the 0.5 stayed set on the
    // Graphics.
    EXPECT_NEAR (faded.getPixelAt (10, 10).getAlpha(), 128, 2);
    EXPECT_EQ (faded.getPixelAt (0, 0).getAlpha(), 255);
}

TEST_F (LookTest, DrawTextTrackedSpreadsLettersAndRestoresTheFont)
{
    // Returns the rightmost column with ink. The text is justified left, so this column moves only
    // with the width of the line. `after` receives the font the Graphics holds once the text is
    // drawn.
    auto inkWidth = [] (float kerning, juce::Font& after)
    {
        juce::Image canvas (juce::Image::ARGB, 300, 40, true);
        juce::Graphics g (canvas);
        g.setColour (juce::Colours::white);
        g.setFont (ui::labelFont (true, 20.0f));
        ui::drawTextTracked (g, "DICE", { 0.0f, 0.0f, 300.0f, 40.0f }, juce::Justification::centredLeft, kerning);
        after = g.getCurrentFont();
        int right = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 300; ++x)
                if (canvas.getPixelAt (x, y).getAlpha() > 0)
                    right = juce::jmax (right, x);
        return right;
    };

    juce::Font after;
    const auto plain = inkWidth (0.0f, after);
    const auto tracked = inkWidth (0.2f, after);
    // At a height of 20, a kerning of 0.2 adds about 4 pixels a gap; the three gaps in DICE push
    // the last letter about 12 to the right, well clear of the 6 asked for.
    EXPECT_GT (tracked, plain + 6);
    EXPECT_EQ (after.getExtraKerningFactor(), 0.0f);
}

// One kept line drawn through a run of changes, each drawn beside Graphics::drawText on its own
// canvas: a change of text, font, box or justification lays it out again, and what it draws is
// what drawText draws, pixel for pixel.
TEST_F (LookTest, ALaidOutLineDrawsWhatDrawTextDrawsThroughChanges)
{
    struct Case
    {
        const char* name;
        juce::String text;
        juce::Font font;
        juce::Rectangle<float> box;
        juce::Justification justification;
    };

    const auto mono = ui::monoFont (9.5f);
    const auto tracked = ui::labelFont (true, 13.0f).withExtraKerningFactor (0.08f);
    // The order matters, as each row is drawn with the layout left by the row before. The second
    // row repeats the first to exercise the unchanged case, and the next three change one thing at
    // a time, so a failure names the change that was missed.
    const Case cases[] = {
        { "first", "A", mono, { 20.25f, 12.0f, 10.0f, 10.0f }, juce::Justification::centred },
        { "again", "A", mono, { 20.25f, 12.0f, 10.0f, 10.0f }, juce::Justification::centred },
        { "box moved", "A", mono, { 33.6f, 12.0f, 10.0f, 10.0f }, juce::Justification::centred },
        { "text changed", "B", mono, { 33.6f, 12.0f, 10.0f, 10.0f }, juce::Justification::centred },
        { "font changed", "B", tracked, { 33.6f, 12.0f, 10.0f, 10.0f }, juce::Justification::centred },
        { "justified left", "SHIFT", tracked, { 4.0f, 0.5f, 80.0f, 30.0f }, juce::Justification::centredLeft },
        { "too long for the box", "CLEAR ALL", tracked, { 4.0f, 0.5f, 30.0f, 30.0f }, juce::Justification::centred },
    };

    // Lives outside the loop on purpose: a new line for each case would be laid out from nothing
    // and could never show a stale layout.
    ui::LaidOutLine line;

    for (const auto& c : cases)
    {
        juce::Image kept (juce::Image::ARGB, 100, 40, true), direct (juce::Image::ARGB, 100, 40, true);
        {
            juce::Graphics g (kept);
            g.setColour (juce::Colours::white);
            line.draw (g, c.text, c.font, c.box, c.justification);
        }
        {
            juce::Graphics g (direct);
            g.setColour (juce::Colours::white);
            g.setFont (c.font);
            g.drawText (c.text, c.box, c.justification, false);
        }

        // Two blank canvases would also match, so the ink on the direct one is counted too and has
        // to exceed ten pixels.
        int inked = 0, different = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x)
            {
                inked += direct.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
                different += kept.getPixelAt (x, y) != direct.getPixelAt (x, y) ? 1 : 0;
            }

        EXPECT_GT (inked, 10) << c.name;
        EXPECT_EQ (different, 0) << c.name;
    }
}

TEST_F (LookTest, EmbeddedJostIsScaledToTheRequestedHeight)
{
    if (! ui::labelFontIsEmbedded())
        GTEST_SKIP() << "Futura is installed";

    // The height asked for is multiplied by a factor for each face: 10 becomes 12.1 for the medium
    // one and 11.98 for the bold one.
    EXPECT_NEAR (ui::labelFont (false, 10.0f).getHeight(), 12.1f, 1.0e-4f);
    EXPECT_NEAR (ui::labelFont (true, 10.0f).getHeight(), 11.98f, 1.0e-4f);
}

TEST_F (LookTest, EmbeddedJostTypefacesAreItsMediumAndBoldFaces)
{
    if (! ui::labelFontIsEmbedded())
        GTEST_SKIP() << "Futura is installed";

    EXPECT_EQ (ui::labelFont (false, 10.0f).getTypefaceName(), "Jost");
    // Asks the typeface the font resolves to, not the style requested, so a silent substitute for
    // the bold or medium face is caught.
    EXPECT_EQ (ui::labelFont (true, 10.0f).getTypefacePtr()->getStyle(), "Bold");
    EXPECT_EQ (ui::labelFont (false, 10.0f).getTypefacePtr()->getStyle(), "Medium");
}

// Gives the rightmost inked column of left-justified text, or 0 when nothing is drawn.
int inkRight (const juce::Font& font, const juce::String& text)
{
    juce::Image canvas (juce::Image::ARGB, 200, 40, true);
    juce::Graphics g (canvas);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawText (text, canvas.getBounds(), juce::Justification::centredLeft, false);
    int right = 0;

    for (int y = 0; y < canvas.getHeight(); ++y)
        for (int x = 0; x < canvas.getWidth(); ++x)
            if (canvas.getPixelAt (x, y).getAlpha() > 0)
                right = juce::jmax (right, x);

    return right;
}

// OSP-DIN has no '#': key names like C# showed as C in the choice windows.
TEST_F (LookTest, RegressionDisplayAndMonoFontsDrawTheSharpSign)
{
    // A glyph that is missing and draws nothing leaves "C#" ending where "C" ends; the sharp has
    // to carry the ink more than 6 pixels further.
    for (const auto& font : { ui::displayFont (20.0f), ui::monoFont (20.0f), ui::labelFont (true, 20.0f) })
        EXPECT_GT (inkRight (font, "C#"), inkRight (font, "C") + 6) << font.getTypefaceName();
}

struct FamilyCase
{
    bool forced;
    juce::StringArray installed;
    juce::String display;
    juce::String mono;
};

TEST_F (LookTest, FontRolesFallBackInOrder)
{
   #if JUCE_WINDOWS
    // On Windows the second choice is also the last one, and it is expected even though no list
    // below contains it: it is taken without being looked up.
    const juce::String displaySecond = "Bahnschrift", monoSecond = "Consolas";
    const juce::String displayLast = displaySecond, monoLast = monoSecond;
   #else
    // Elsewhere the second choice counts only if it is installed; otherwise the role ends at
    // JUCE's default family.
    const juce::String displaySecond = "Roboto Condensed", monoSecond = "JetBrains Mono";
    const juce::String displayLast = juce::Font::getDefaultSansSerifFontName();
    const juce::String monoLast = juce::Font::getDefaultMonospacedFontName();
   #endif
    const juce::StringArray everything { "DIN Alternate", "Menlo", "Roboto Condensed", "JetBrains Mono", "Futura" };

    // Forcing the fallback skips the first choice even when it is installed. The lower-case names
    // in the third row must not match, so that row also falls to the second choice.
    const FamilyCase cases[] = {
        { false, everything, "DIN Alternate", "Menlo" },
        { true, everything, displaySecond, monoSecond },
        { false, { "din alternate", "menlo", "Roboto Condensed", "JetBrains Mono" }, displaySecond, monoSecond },
        { false, {}, displayLast, monoLast },
        { true, { "DIN Alternate", "Menlo" }, displayLast, monoLast },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (ui::chooseFamily (ui::displayRole, c.forced, c.installed), c.display) << c.installed.joinIntoString (",");
        EXPECT_EQ (ui::chooseFamily (ui::monoRole, c.forced, c.installed), c.mono) << c.installed.joinIntoString (",");
    }
}

TEST_F (LookTest, InstalledTestIsExactAndHonoursTheFallbackSwitch)
{
    const juce::StringArray installed { "Futura", "Menlo" };
    // The whole name has to match, case included, so neither "futura" nor "Futura Bold" finds
    // "Futura". With the switch on, even an exact match is reported as not installed.
    EXPECT_TRUE (ui::isFamilyInstalled ("Futura", false, installed));
    EXPECT_FALSE (ui::isFamilyInstalled ("futura", false, installed));
    EXPECT_FALSE (ui::isFamilyInstalled ("Futura", true, installed));
    EXPECT_FALSE (ui::isFamilyInstalled ("Futura Bold", false, installed));
}

TEST_F (LookTest, FallbackSwitchFollowsTheEnvironment)
{
    // The default is an empty string, so a variable that is unset and one that is set but empty
    // both leave the switch off.
    const auto value = juce::SystemStats::getEnvironmentVariable ("ORVIK_FONT_FALLBACK", {});
    EXPECT_EQ (ui::isFontFallbackForced(), value.isNotEmpty());
}
} // namespace
} // namespace ov::test

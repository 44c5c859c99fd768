/*
 * Checks a seven-segment number display and a tape label in two ways: by the state they report and
 * by the pixels they draw. The display's digits are compared as segment masks, one per position,
 * and then as counts of bright red pixels in each digit cell. A RepaintCounter put in as the
 * cached image shows whether a setter asked for a repaint, so it is zeroed before each step it
 * judges. Images are rendered at scale 2, and their pixel coordinates are twice the component's.
 */
#include "WidgetTestSupport.h"

#include "ui/displays/SevenSeg.h"
#include "ui/displays/TapeLabel.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
class SevenSegTest : public ::testing::Test
{
protected:
    // Keeps JUCE's GUI side running for the whole test body; the components made in a test are
    // locals, so they are gone before it shuts down.
    juce::ScopedJuceInitialiser_GUI gui;
};

struct MaskCase
{
    int digits;
    bool isSigned;
    int value;
    std::vector<int> lit;   // leftmost position first
};

TEST_F (SevenSegTest, DigitsAreRightAlignedWithTheMinusBeforeThem)
{
    // Taken from the class, so the table holds whatever mask the display uses for its minus. The
    // digit masks are written out: in -14, 6 is the 1 and 102 is the 4.
    const int minus = ui::SevenSeg::minusMask;
    const MaskCase cases[] = {
        { 3, true, -14, { minus, 6, 102 } },
        { 3, true, 14, { 0, 6, 102 } },
        { 3, true, -3, { 0, minus, 79 } },
        { 3, true, 0, { 0, 0, 63 } },
        { 3, true, -123, { 6, 91, 79 } },     // no room for the minus
        { 2, false, 123, { 91, 79 } },        // the lowest digits
        { 2, false, -5, { 0, 109 } },         // unsigned: no minus
        { 3, false, 890, { 127, 111, 63 } },
        { 2, false, 47, { 102, 7 } },
    };

    for (const auto& c : cases)
    {
        ui::SevenSeg display (c.digits, c.isSigned);
        display.setValue (c.value);
        EXPECT_EQ (display.litSegments(), c.lit) << c.value;
        // Blanking right after a value shows that no segment of it stays lit, and that the list
        // keeps one entry per digit.
        display.setBlank();
        EXPECT_EQ (display.litSegments(), std::vector<int> ((size_t) c.digits, 0)) << c.value;
    }
}

TEST_F (SevenSegTest, RepaintsOnlyWhenWhatItShowsChanges)
{
    ui::SevenSeg display (3, true);
    display.setBounds (0, 0, 60, 34);
    display.setVisible (true);
    // The display takes ownership of the counter, so it is not deleted here and may be read only
    // while the display lives.
    auto* counter = new RepaintCounter();
    display.setCachedComponentImage (counter);
    EXPECT_TRUE (display.isBlank());

    struct Step { bool blank; int value; bool repaints; };
    // The steps build on each other, so their order matters: the last one sets -7 again, and it
    // repaints only because a blank came between.
    const Step steps[] = {
        { false, 0, true },    // ends the blank state
        { false, 0, false },
        { false, -7, true },
        { true, 0, true },
        { true, 0, false },
        { false, -7, true },   // same value, but it was blank
    };

    for (const auto& s : steps)
    {
        counter->count = 0;
        s.blank ? display.setBlank() : display.setValue (s.value);
        EXPECT_EQ (counter->count > 0, s.repaints) << (s.blank ? "blank" : juce::String (s.value).toRawUTF8());
    }
}

// Bright red pixels per digit cell of a rendered display.
std::vector<int> litPixelsPerCell (ui::SevenSeg& display)
{
    const auto image = renderComponent (display, 2.0f);
    // The image has 10 pixels of margin at each side. At 104 wide and scale 2 that is (208 - 20) /
    // 3 = 62 pixels per cell, and the scan ends at 196, so the index below stays within 0 to 2.
    const auto cell = (image.getWidth() - 20) / display.getDigits();
    std::vector<int> counts ((size_t) display.getDigits(), 0);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 10; x < 10 + cell * display.getDigits(); ++x)
            if (const auto p = image.getPixelAt (x, y); p.getRed() > 200 && p.getGreen() < 120)
                ++counts[(size_t) ((x - 10) / cell)];

    return counts;
}

TEST_F (SevenSegTest, PaintsLitSegmentsBrightAndDarkOnesFaint)
{
    ui::SevenSeg display (3, true);
    display.setBounds (0, 0, 104, 50);

    EXPECT_EQ (litPixelsPerCell (display), std::vector<int> (3, 0));   // blank: only faint segments

    display.setValue (-1);
    auto lit = litPixelsPerCell (display);
    // Kept as the measure of one segment, for the comparison with the two 8s below.
    const auto minusPixels = lit[1];
    EXPECT_EQ (lit[0], 0);
    EXPECT_GT (lit[1], 0);   // the minus
    EXPECT_GT (lit[2], 0);   // the 1: two segments, like the minus roughly twice as long
    EXPECT_GT (lit[2], lit[1]);

    display.setValue (88);
    lit = litPixelsPerCell (display);
    EXPECT_EQ (lit[0], 0);
    EXPECT_NEAR (lit[1], lit[2], lit[2] / 50);   // the same digit, up to pixel alignment
    EXPECT_GT (lit[1], 4 * minusPixels);   // seven segments against one
}

//==============================================================================
TEST_F (SevenSegTest, TapeShowsTheProgramNameInUpperCaseAndOpensOnPress)
{
    ui::TapeLabel tape;
    tape.setBounds (0, 0, 200, 28);
    tape.setVisible (true);
    auto* counter = new RepaintCounter();
    tape.setCachedComponentImage (counter);

    const auto whitePixels = [&tape]
    {
        // An empty tape must count 0, so the threshold has to lie above the brightness of the tape
        // itself.
        const auto image = renderComponent (tape, 2.0f);
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                n += image.getPixelAt (x, y).getBrightness() > 0.8f ? 1 : 0;
        return n;
    };

    EXPECT_EQ (whitePixels(), 0);
    tape.setText ("Deep Pulse");
    EXPECT_EQ (tape.text, "Deep Pulse");
    EXPECT_GT (counter->count, 0);
    const auto mixedCase = whitePixels();
    EXPECT_GT (mixedCase, 100);

    // Zeroed again, since setting the same text must not repaint at all.
    counter->count = 0;
    tape.setText ("Deep Pulse");
    EXPECT_EQ (counter->count, 0);
    tape.setText ("DEEP PULSE");
    EXPECT_EQ (whitePixels(), mixedCase);   // drawn in upper case either way

    int clicks = 0;
    tape.onClick = [&] { ++clicks; };
    MouseDriver mouse (tape);
    mouse.press (50, 10);
    mouse.release();
    EXPECT_EQ (clicks, 1);
}
} // namespace
} // namespace ov::test

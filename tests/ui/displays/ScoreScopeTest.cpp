#include "WidgetFixture.h"
#include "ProcessorTestAccess.h"

#include "ProcessorSettings.h"
#include "ProcessorTransport.h"

#include "ui/displays/ScopeGeometry.h"
#include "ui/displays/ScoreScope.h"
#include "ui/look/Images.h"

namespace ov::test
{
namespace
{
using ui::scope::Plot;
using ui::scope::rowRange;

std::array<int, numSteps> restsWith (std::initializer_list<std::pair<int, int>> notes)
{
    std::array<int, numSteps> degrees;
    degrees.fill (restDegree);

    for (auto [step, degree] : notes)
        degrees[(size_t) step] = degree;

    return degrees;
}

struct RangeCase
{
    std::array<int, numSteps> degrees;
    int shift;
    int lo;
    int hi;
};

TEST (ScopeGeometry, RowsCoverEveryNoteAndAtLeastFifteenWidenedDownwardFirst)
{
    const RangeCase cases[] = {
        { restsWith ({ { 0, 0 }, { 5, 14 } }), 6, 6, 20 },                 // span 14: as it is
        { restsWith ({ { 0, 0 }, { 5, 14 } }), 12, 12, 26 },
        { restsWith ({ { 2, 4 }, { 9, 7 } }), 0, -2, 12 },                 // span 3: 6 below, 5 above
        { restsWith ({ { 2, 4 }, { 9, 7 } }), -5, -7, 7 },
        { restsWith ({ { 0, 0 }, { 1, 14 }, { 2, 3 } }), 0, 0, 14 },
        { restsWith ({ { 1, 9 } }), 3, 5, 19 },                             // one note: 7 below, 7 above
        { restsWith ({}), -4, -4, 10 },                                     // no notes: from the shift up
    };

    for (const auto& c : cases)
    {
        const auto rows = rowRange (c.degrees, c.shift);
        EXPECT_EQ (rows.lo, c.lo) << "shift " << c.shift;
        EXPECT_EQ (rows.hi, c.hi) << "shift " << c.shift;
    }

    // Notes spanning 20 degrees (with the shift): 21 rows.
    EXPECT_EQ (rowRange (restsWith ({ { 0, 0 }, { 3, 14 } }), 0).count(), 15);
    EXPECT_EQ ((rowRange (restsWith ({ { 0, 0 }, { 3, 14 } }), 0).hi), 14);
}

TEST (ScopeGeometry, PlotOfThePanelsDisplay)
{
    const Plot plot (410.0f, 230.0f, { -2, 12 });
    EXPECT_FLOAT_EQ (plot.width, 348.0f);
    EXPECT_FLOAT_EQ (plot.height, 152.0f);
    EXPECT_FLOAT_EQ (plot.columnWidth, 21.75f);
    EXPECT_FLOAT_EQ (plot.rowCentre (-2), 46.0f + 152.0f - 0.5f * 152.0f / 15.0f);
    EXPECT_FLOAT_EQ (plot.rowCentre (12), 46.0f + 0.5f * 152.0f / 15.0f);
    // Two heads on step 3: letters 7 apart around the column centre; one head: on it.
    EXPECT_FLOAT_EQ (plot.letterCentre (3, 0, 2), 46.0f + 3.5f * 21.75f - 3.5f);
    EXPECT_FLOAT_EQ (plot.letterCentre (3, 1, 2), 46.0f + 3.5f * 21.75f + 3.5f);
    EXPECT_FLOAT_EQ (plot.letterCentre (3, 0, 1), 46.0f + 3.5f * 21.75f);

    const Plot tiny (20.0f, 10.0f, {});
    EXPECT_EQ (tiny.width, 0.0f);
    EXPECT_EQ (tiny.height, 0.0f);
}

//==============================================================================
class ScoreScopeTest : public WidgetFixture
{
protected:
    ScoreScopeTest()
    {
        useCMajorFromC2 (processor);
        setParameter (processor, "keys", 0);
        setParameter (processor, "song", 0);
        setParameter (processor, "steps", 16);
        scope.setBounds (78, 126, 410, 230);
    }

    void useScore (const std::array<int, numSteps>& degrees)
    {
        for (size_t i = 0; i < degrees.size(); ++i)
        {
            ProcessorTestAccess::score (processor).degree[i].store (degrees[i]);
            ProcessorTestAccess::score (processor).stepOn[i].store (true);
        }
    }

    Plot plotFor (int shift) const
    {
        std::array<int, numSteps> degrees;
        for (size_t i = 0; i < degrees.size(); ++i)
            degrees[i] = processor.getScore().degree[i].load();
        return Plot (410.0f, 230.0f, rowRange (degrees, shift));
    }

    /** The display as it is drawn after a refresh (it paints what its last refresh read). */
    juce::Image shown (float scale = 1.0f)
    {
        scope.refresh();
        return renderComponent (scope, scale);
    }

    // The centre y (at scale 1) of the bar in the middle of a step's column: the middle of the run of
    // pixels brighter than half the brightest (the glow around the bar stays below that).
    float barCentre (int step, const Plot& plot)
    {
        const auto image = shown (2.0f);
        const auto x = (int) (2.0f * (plot.columnLeft (step) + 0.5f * plot.columnWidth));
        const auto top = (int) (2.0f * plot.top), bottom = (int) (2.0f * plot.bottom());
        float best = 0.0f;

        for (int y = top; y < bottom; ++y)
            best = juce::jmax (best, image.getPixelAt (x, y).getBrightness());

        int first = -1, last = -1;

        for (int y = top; y < bottom; ++y)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f * best)
            {
                first = first < 0 ? y : first;
                last = y;
            }

        return 0.5f * (float) (first + last + 1) * 0.5f;
    }

    ui::ScoreScope scope { processor };
};

TEST_F (ScoreScopeTest, RowsAreNamedByTheNoteOnRootRows)
{
    EXPECT_EQ (scope.rowLabel (0), "C2");
    EXPECT_EQ (scope.rowLabel (7), "C3");
    EXPECT_EQ (scope.rowLabel (-7), "C1");
    EXPECT_EQ (scope.rowLabel (21), "C5");
    EXPECT_EQ (scope.rowLabel (3), "");
    EXPECT_FALSE (scope.isRootRow (-3));

    setParameter (processor, "root", 2);
    setParameter (processor, "scale", 8);     // Minor Pent: five rows an octave
    setParameter (processor, "register", 3);
    EXPECT_EQ (scope.rowLabel (5), "D4");
    EXPECT_EQ (scope.rowLabel (-5), "D2");
    EXPECT_EQ (scope.rowLabel (7), "");
    EXPECT_EQ (scope.keyText(), "D MINOR PENT");
}

TEST_F (ScoreScopeTest, NotesSitOnTheRowOfThePitchTheyPlayAfterTheShift)
{
    // Step 3 plays degree 5 (A2 in C major from C2), step 10 degree 0 (C2).
    useScore (restsWith ({ { 3, 5 }, { 10, 0 } }));

    for (int shift : { 0, 2, -3 })
    {
        setParameter (processor, "shift", (float) shift);
        const auto plot = plotFor (shift);
        EXPECT_NEAR (barCentre (3, plot), plot.rowCentre (5 + shift), 0.75f) << "shift " << shift;
        EXPECT_NEAR (barCentre (10, plot), plot.rowCentre (0 + shift), 0.75f) << "shift " << shift;
    }

    // Shifted by 2, step 3 sits on the C3 root row: the pitch it plays.
    setParameter (processor, "shift", 2);
    EXPECT_EQ (scope.rowLabel (5 + 2), "C3");
    EXPECT_EQ (scope.shiftText(), "SHIFT +2");
}

TEST_F (ScoreScopeTest, WhilePlayingItShowsTheShiftTheHeadsPlayAndTheOneThatWaits)
{
    useScore (restsWith ({ { 3, 5 }, { 10, 0 } }));
    setParameter (processor, "shift", 3);
    setParameter (processor, "shiftAt", 1);   // at the next bar
    ProcessorTransport transport (processor);
    transport.playQuarters (0.5);
    ASSERT_EQ (processor.getEngineStatus().appliedShift.load(), 3);

    setParameter (processor, "shift", 5);
    transport.playQuarters (0.5);             // still inside the first bar: +5 waits
    EXPECT_EQ (scope.shiftText(), "SHIFT +3 > +5");
    const auto plot = plotFor (3);
    EXPECT_NEAR (barCentre (3, plot), plot.rowCentre (5 + 3), 0.75f);

    transport.playQuarters (3.5);             // past the bar line
    EXPECT_EQ (scope.shiftText(), "SHIFT +5");

    setParameter (processor, "song", 1);
    for (int s = 0; s < numSongSlots; ++s)
        ProcessorTestAccess::score (processor).songBars[(size_t) s].store (s < 2 ? 2 : 0);
    ProcessorTestAccess::score (processor).songShift[1].store (-2);
    transport.playQuarters (4.0);              // the third bar: the second slot
    EXPECT_EQ (processor.getEngineStatus().songSlot.load(), 1);
    EXPECT_EQ (scope.shiftText(), "SHIFT +3  SLOT 2");

    transport.stop();
    EXPECT_EQ (scope.shiftText(), "SHIFT +5");
}

TEST_F (ScoreScopeTest, HeadColumnsStackWhereHeadsShareAStep)
{
    useScore (restsWith ({}));                // no bars in the way
    setParameter (processor, "rate", 0);
    for (int h = 0; h < numHeads; ++h)
        setParameter (processor, headParamId (h, "dir"), h < 2 ? 0.0f : 1.0f);   // A, B forward; C, D backward
    setParameter (processor, "h4_on", 0);
    ProcessorTransport transport (processor);
    transport.playQuarters (0.25);

    const auto& status = processor.getEngineStatus();
    const auto shared = status.headStep[0].load();
    const auto alone = status.headStep[2].load();
    ASSERT_EQ (status.headStep[1].load(), shared);
    ASSERT_NE (alone, shared);
    ASSERT_EQ (status.headStep[3].load(), -1);   // D never played

    const auto plot = plotFor (0);
    const auto image = shown (2.0f);
    // Between two row lines, away from any bar.
    const auto y = (int) (2.0f * 0.5f * (plot.rowCentre (6) + plot.rowCentre (7)));
    const auto greenAt = [&] (int step)
    { return (int) image.getPixelAt ((int) (2.0f * (plot.columnLeft (step) + 0.5f * plot.columnWidth)), y).getGreen(); };

    auto empty = (shared + 5) % numSteps;
    if (empty == alone)
        empty = (shared + 6) % numSteps;

    EXPECT_GT (greenAt (alone), greenAt (empty) + 2);
    EXPECT_GT (greenAt (shared), greenAt (alone) + 2);
}

TEST_F (ScoreScopeTest, CaptionAndHeaderAreDrawnAndTheGlassGoesOnTop)
{
    const auto bottomInk = [this]
    {
        const auto image = shown();
        int n = 0;
        for (int y = 230 - 29; y < 230 - 5; ++y)
            for (int x = 16; x < 394; ++x)
                n += image.getPixelAt (x, y).getGreen() > 150 ? 1 : 0;
        return n;
    };

    useScore (restsWith ({}));
    EXPECT_EQ (bottomInk(), 0);
    scope.setCaption ("STEP 07  VELOCITY 64%");
    EXPECT_GT (bottomInk(), 50);

    const auto corner = [this] { return shown().getPixelAt (2, 2); };
    EXPECT_EQ (corner().getAlpha(), 0);   // outside the rounded screen, without glass
    scope.setGlassImage (ui::loadImage ("crt_glass"));
    EXPECT_GT (corner().getAlpha(), 200); // the glass's dark corner

    // It takes the pointer for its drag; nothing inside it does.
    bool self = false, children = true;
    scope.getInterceptsMouseClicks (self, children);
    EXPECT_TRUE (self);
    EXPECT_FALSE (children);
}
} // namespace
} // namespace ov::test

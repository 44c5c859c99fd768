// The front panel as this build draws it against the same scene drawn by another build (the Windows
// build's against the Linux build's): the environment variable ORVIK_REFERENCE_SNAPSHOT names the other
// build's panel-1.0.png of factory program 7 after 9.5 quarter notes (scripts/test-windows.sh gives
// the Linux one). Everything must lie where it lies there; only the text of the display and mono fonts
// may differ, since each platform has families of its own for them.
#include "ui/panel/PanelLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace layout = ov::ui::layout;

// A pixel differs when one of its channels is off by more than this (antialiasing and the renderers'
// rounding stay below it).
constexpr int channelTolerance = 48;

// Text is drawn a pixel or two beyond the box it is laid out in.
constexpr int textMargin = 3;

juce::Image panelDrawnByThisBuild (const juce::File& folder)
{
    juce::ChildProcess process;
    if (! process.start (juce::StringArray { ORVIK_SNAPSHOT_EXE, folder.getFullPathName(), "--program", "7", "--play-quarters", "9.5" }))
        return {};
    process.readAllProcessOutput();
    process.waitForProcessToFinish (120000);
    return juce::ImageFileFormat::loadFrom (folder.getChildFile ("panel-1.0.png"));
}

// Where the display font (choice windows, tape) and the mono font (score display, help panel) write.
juce::RectangleList<int> platformFontText()
{
    juce::RectangleList<int> areas;
    for (const auto& window : layout::choiceWindows)
        areas.add (window.bounds.toRectangle());
    for (const auto* row : { &layout::scoreDisplay, &layout::tape, &layout::helpPanel })
        areas.add (row->bounds.toRectangle());

    juce::RectangleList<int> grown;
    for (const auto& area : areas)
        grown.add (area.expanded (textMargin));
    return grown;
}

bool differs (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) > channelTolerance || std::abs (a.getGreen() - b.getGreen()) > channelTolerance
           || std::abs (a.getBlue() - b.getBlue()) > channelTolerance;
}
} // namespace

TEST (PanelAcrossPlatforms, LiesOutAsTheOtherBuildsPanelWithOnlyThePlatformFontsTextDiffering)
{
    const auto referencePath = juce::SystemStats::getEnvironmentVariable ("ORVIK_REFERENCE_SNAPSHOT", {});
    if (referencePath.isEmpty())
        GTEST_SKIP() << "ORVIK_REFERENCE_SNAPSHOT names no panel of another build to compare with";

    const auto reference = juce::ImageFileFormat::loadFrom (juce::File (referencePath));
    ASSERT_TRUE (reference.isValid()) << referencePath;

    const auto folder = juce::File::createTempFile ("panel-across-platforms");
    const auto drawn = panelDrawnByThisBuild (folder);
    ASSERT_TRUE (drawn.isValid());
    ASSERT_EQ (drawn.getBounds(), reference.getBounds());
    ASSERT_EQ (drawn.getBounds(), juce::Rectangle<int> (layout::panelWidth, layout::panelHeight));

    const auto fontText = platformFontText();
    int differingElsewhere = 0, differingInFontText = 0, pixelsElsewhere = 0;
    juce::Rectangle<int> whereElsewhere;

    for (int y = 0; y < drawn.getHeight(); ++y)
        for (int x = 0; x < drawn.getWidth(); ++x)
        {
            const bool inFontText = fontText.containsPoint ({ x, y });
            const bool different = differs (drawn.getPixelAt (x, y), reference.getPixelAt (x, y));
            pixelsElsewhere += inFontText ? 0 : 1;

            if (different && inFontText)
                ++differingInFontText;
            else if (different)
            {
                ++differingElsewhere;
                whereElsewhere = whereElsewhere.getUnion ({ x, y, 1, 1 });
            }
        }

    folder.deleteRecursively();
    std::cout << "pixels differing: " << differingInFontText << " in the platform fonts' text, " << differingElsewhere
              << " of " << pixelsElsewhere << " elsewhere, within " << whereElsewhere.toString() << std::endl;

    // Elsewhere a few scattered edge pixels may round differently; a control out of place would differ
    // over thousands.
    EXPECT_LT (differingElsewhere, pixelsElsewhere / 2000) << whereElsewhere.toString();
}

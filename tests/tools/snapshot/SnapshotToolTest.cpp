// orvik-snapshot: its command line, the pictures it writes, and the layout file the artwork
// generator reads.
#include "LayoutJson.h"
#include "SnapshotOptions.h"
#include "SnapshotRun.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace
{
// Calls the parser directly, without starting the tool, so a failure here lies in the parsing and
// not in the drawing.
TEST (SnapshotToolTest, OptionsAreParsed)
{
    const auto parsed = ov::snapshot::parseSnapshotOptions ({ "out", "--program", "12", "--play-quarters", "6.5" });
    ASSERT_TRUE (parsed.error.isEmpty()) << parsed.error;
    EXPECT_EQ (parsed.options.folder.getFileName(), "out");
    EXPECT_EQ (parsed.options.program, 12);
    EXPECT_DOUBLE_EQ (parsed.options.playQuarters, 6.5);

    // Only the folder is given, so these are the values an option keeps when it is left out.
    const auto defaults = ov::snapshot::parseSnapshotOptions ({ "pictures" });
    EXPECT_EQ (defaults.options.program, 0);
    EXPECT_EQ (defaults.options.playQuarters, 0.0);
    EXPECT_TRUE (defaults.options.hoverControl.isEmpty());
    EXPECT_FALSE (defaults.options.hoverPoint.has_value());
    EXPECT_FALSE (defaults.options.programMenu);

    // --hover takes either a control's name or a point; a name goes to hoverControl, a pair of
    // numbers to hoverPoint.
    const auto byName = ov::snapshot::parseSnapshotOptions ({ "out", "--hover", "speed2", "--menu" });
    ASSERT_TRUE (byName.error.isEmpty()) << byName.error;
    EXPECT_EQ (byName.options.hoverControl, "speed2");
    EXPECT_TRUE (byName.options.programMenu);

    // The folder comes last here and first above: its place among the options must not matter. The
    // point may have fractions.
    const auto byPoint = ov::snapshot::parseSnapshotOptions ({ "--hover", "65,240.5", "out" });
    ASSERT_TRUE (byPoint.error.isEmpty()) << byPoint.error;
    EXPECT_EQ (byPoint.options.hoverPoint, juce::Point<float> (65.0f, 240.5f));

    // --docs brings its own folder, so no output folder is given beside it; the two together are
    // among the bad arguments below.
    const auto docs = ov::snapshot::parseSnapshotOptions ({ "--docs", "docs" });
    ASSERT_TRUE (docs.error.isEmpty()) << docs.error;
    EXPECT_EQ (docs.options.docsFolder.getFileName(), "docs");
}

// Each case goes through the parser and then through the real tool, so the error text, the exit
// status and what reaches the error stream are all covered.
TEST (SnapshotToolTest, BadArgumentsAreOneLineErrorsWithStatusTwo)
{
    // The cases cover a missing folder, options without a value, values out of range or not
    // numbers, unknown options, a second folder, and modes that exclude each other. The point
    // 1360,10 lies just outside: the panel is 1360 pixels wide, so its last column is 1359.
    const juce::StringArray cases[] = {
        {},
        { "--program", "3" },
        { "out", "--program" },
        { "out", "--program", "15" },
        { "out", "--program", "-1" },
        { "out", "--program", "2.5" },
        { "out", "--program", "x" },
        { "out", "--play-quarters", "-4" },
        { "out", "--play-quarters", "nan" },
        { "out", "--play-quarters", "1e9" },
        { "out", "--colour", "red" },
        { "out", "other" },
        { "out", "--layout-json", "layout.json" },
        { "out", "--hover" },
        { "out", "--hover", "1360,10" },
        { "out", "--hover", "-1,10" },
        { "out", "--hover", "10,20,30" },
        { "out", "--hover", "10," },
        { "out", "--hover", "speed-2" },
        { "out", "--hover", "" },
        { "--layout-json", "layout.json", "--menu" },
        { "--layout-json", "layout.json", "--hover", "tape" },
        { "--docs" },
        { "out", "--docs", "docs" },
        { "--docs", "docs", "--program", "0" },
        { "--docs", "docs", "--play-quarters", "2" },
        { "--docs", "docs", "--hover", "tape" },
        { "--docs", "docs", "--menu" },
        { "--docs", "docs", "--layout-json", "layout.json" },
    };

    for (const auto& args : cases)
    {
        EXPECT_FALSE (ov::snapshot::parseSnapshotOptions (args).error.isEmpty()) << args.joinIntoString (" ");

        const auto run = runSnapshot (args);
        EXPECT_EQ (run.exitCode, 2) << args.joinIntoString (" ");
        EXPECT_TRUE (run.output.startsWith ("orvik-snapshot: ")) << run.output;
        // trimEnd drops the line break that ends the message, so one found after that means a
        // second line was printed.
        EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << run.output;
    }
}

TEST (SnapshotToolTest, AControlThePanelDoesNotHaveIsABadArgumentAndNothingIsWritten)
{
    // This is only a name and no folder exists yet, so the last check fails if the tool creates
    // the folder before it has refused the control.
    const auto folder = juce::File::createTempFile ("orvik-snapshots");
    const auto run = runSnapshot ({ folder.getFullPathName(), "--hover", "speed9" });
    EXPECT_EQ (run.exitCode, 2);
    EXPECT_TRUE (run.output.startsWith ("orvik-snapshot: ")) << run.output;
    EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << run.output;
    EXPECT_FALSE (folder.exists());
}

/** Counts the pixels of an area that are bright green, as the help panel's text is. */
int greenPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // The limits on red and blue keep white and pale pixels out: (120, 230, 140) counts,
            // (255, 255, 255) does not, as its red is too high.
            n += c.getGreen() > 150 && c.getRed() < 160 && c.getBlue() < 200 ? 1 : 0;
        }
    return n;
}

/** The mean difference of two pictures over an area, per colour channel (0..255). */
double meanDifference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    // Alpha is left out, and the area must not be empty because the sum is divided by its size.
    // One pixel off by 30 in one channel, in an area of 10 by 10, gives 30 / 300 = 0.1. The result
    // is exactly 0.0 only when every colour in the area is equal, which is why the test below can
    // compare with 0.0 without a tolerance.
    double sum = 0.0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            sum += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen())
                   + std::abs (p.getBlue() - q.getBlue());
        }
    return sum / (3.0 * area.getWidth() * area.getHeight());
}

TEST (SnapshotToolTest, ShowsTheHelpForTheControlUnderThePointerAndTheOpenProgramMenu)
{
    const auto folder = juce::File::createTempFile ("orvik-snapshots");
    const auto hovered = folder.getChildFile ("hovered"), withMenu = folder.getChildFile ("menu");
    // The two runs differ only in --menu, so whatever differs between the pictures comes from the
    // open menu. Both folders lie inside one temporary folder, which is deleted as a whole at the
    // end.
    ASSERT_EQ (runSnapshot ({ hovered.getFullPathName(), "--program", "13", "--hover", "gate" }).exitCode, 0);
    ASSERT_EQ (runSnapshot ({ withMenu.getFullPathName(), "--program", "13", "--hover", "gate", "--menu" }).exitCode, 0);

    const auto a = juce::ImageFileFormat::loadFrom (hovered.getChildFile ("panel-1.0.png"));
    const auto b = juce::ImageFileFormat::loadFrom (withMenu.getChildFile ("panel-1.0.png"));
    ASSERT_TRUE (a.isValid() && b.isValid());

    // The help panel (846, 10, 298, 60) has a title on the left and GATE's value at the right end of
    // the title line; with the pointer off the panel there would be no value.
    EXPECT_GT (greenPixels (a, { 855, 15, 80, 15 }), 20);
    EXPECT_GT (greenPixels (a, { 1070, 15, 65, 15 }), 10);
    // The rows below the title line, where the help text itself stands.
    EXPECT_GT (greenPixels (a, { 855, 31, 270, 30 }), 100);

    // The menu hangs below the tape (498, 29, 200, 28) with the Techno submenu beside it; the rest of
    // the panel is the same picture.
    EXPECT_GT (meanDifference (a, b, { 500, 60, 110, 150 }), 20.0);
    EXPECT_GT (meanDifference (a, b, { 630, 175, 150, 50 }), 20.0);
    EXPECT_EQ (meanDifference (a, b, { 0, 400, 1360, 520 }), 0.0);
    // The help panel must not change either: opening the menu leaves the help for GATE and its
    // value in place.
    EXPECT_EQ (meanDifference (a, b, { 846, 10, 298, 60 }), 0.0);
    folder.deleteRecursively();
}

TEST (SnapshotToolTest, WritesTheEditorAtThreeScalesOnePixelPerWindowPixel)
{
    const auto folder = juce::File::createTempFile ("orvik-snapshots");
    const auto run = runSnapshot ({ folder.getFullPathName(), "--program", "7", "--play-quarters", "6" });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    struct Expected { const char* name; int width; int height; };
    // The sizes are the panel's 1360 by 920 times the scale in the name: 1360 * 0.6 = 816 and 920
    // * 0.6 = 552, 1360 * 1.5 = 2040 and 920 * 1.5 = 1380.
    const Expected pictures[] = {
        { "panel-0.6.png", 816, 552 }, { "panel-1.0.png", 1360, 920 }, { "panel-1.5.png", 2040, 1380 },
    };

    for (const auto& p : pictures)
    {
        const auto image = juce::ImageFileFormat::loadFrom (folder.getChildFile (p.name));
        ASSERT_TRUE (image.isValid()) << p.name;
        EXPECT_EQ (image.getWidth(), p.width) << p.name;
        EXPECT_EQ (image.getHeight(), p.height) << p.name;
    }

    EXPECT_TRUE (folder.getChildFile ("widgets.png").existsAsFile());

    // A running sequencer: head lamp A is lit (it sits at (602, 126) on the panel) and the program
    // number shows 8; at 1.0 the picture is the panel itself.
    const auto panel = juce::ImageFileFormat::loadFrom (folder.getChildFile ("panel-1.0.png"));
    // Panel coordinates can be used as pixel positions only in the picture at 1.0; at 1.5 the same
    // lamp would be at (903, 189).
    const auto lamp = panel.getPixelAt (602, 126);
    EXPECT_GT (lamp.getRed(), 200) << lamp.toDisplayString (true);
    folder.deleteRecursively();
}

// The texts are compared as a whole, so a change in formatting or order alone fails too, not just
// a changed position.
TEST (SnapshotToolTest, TheArtworkGeneratorsLayoutFileMatchesTheLayoutTables)
{
    const auto committed = juce::File (ORVIK_SOURCE_DIR).getChildFile ("tools/artgen/panel_layout.json");
    ASSERT_TRUE (committed.existsAsFile());
    EXPECT_EQ (committed.loadFileAsString(), ov::snapshot::panelLayoutJson())
        << "the layout changed: regenerate with orvik-snapshot --layout-json tools/artgen/panel_layout.json, then "
           "python3 tools/artgen/artgen.py resources face";
}
} // namespace

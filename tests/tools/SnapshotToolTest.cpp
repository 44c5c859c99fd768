// orvik-snapshot: its command line, the pictures it writes, and the layout file the artwork
// generator reads.
#include "LayoutJson.h"
#include "SnapshotOptions.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace
{
struct RunResult
{
    // Stays -1 when the program cannot be started, which matches neither the 0 nor the 2 the tests
    // expect.
    int exitCode = -1;
    juce::String errors;
};

RunResult runSnapshot (const juce::StringArray& args)
{
    juce::StringArray command { ORVIK_SNAPSHOT_EXE };
    command.addArray (args);
    juce::ChildProcess process;

    if (! process.start (command, juce::ChildProcess::wantStdErr))
        return {};

    RunResult result;
    // Drains standard error until the child closes it, then waits; the other order could leave a
    // child blocked on a full pipe until the time limit.
    result.errors = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    result.exitCode = (int) process.getExitCode();
    return result;
}

TEST (SnapshotToolTest, OptionsAreParsed)
{
    const auto parsed = ov::snapshot::parseSnapshotOptions ({ "out", "--program", "12", "--play-quarters", "6.5" });
    ASSERT_TRUE (parsed.error.isEmpty()) << parsed.error;
    EXPECT_EQ (parsed.options.folder.getFileName(), "out");
    EXPECT_EQ (parsed.options.program, 12);
    EXPECT_DOUBLE_EQ (parsed.options.playQuarters, 6.5);

    // A folder alone is a complete command line; both options fall back to 0.
    const auto defaults = ov::snapshot::parseSnapshotOptions ({ "pictures" });
    EXPECT_EQ (defaults.options.program, 0);
    EXPECT_EQ (defaults.options.playQuarters, 0.0);
}

TEST (SnapshotToolTest, BadArgumentsAreOneLineErrorsWithStatusTwo)
{
    // The rows cover a missing folder, a missing value, values that are out of range or not whole
    // numbers, an unknown option and a second folder. In the last row --layout-json is refused
    // because it comes together with a folder.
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
    };

    for (const auto& args : cases)
    {
        // Checked twice: the parser in this process must report an error, and the built program
        // must turn the same arguments into status 2 and a message.
        EXPECT_FALSE (ov::snapshot::parseSnapshotOptions (args).error.isEmpty()) << args.joinIntoString (" ");

        const auto run = runSnapshot (args);
        EXPECT_EQ (run.exitCode, 2) << args.joinIntoString (" ");
        EXPECT_TRUE (run.errors.startsWith ("orvik-snapshot: ")) << run.errors;
        // trimEnd drops the closing newline, so a newline still found means a second line of
        // output.
        EXPECT_EQ (run.errors.trimEnd().indexOfChar ('\n'), -1) << run.errors;
    }
}

TEST (SnapshotToolTest, WritesTheEditorAtThreeScalesOnePixelPerWindowPixel)
{
    // createTempFile picks an unused name without creating anything, so the tool has to make the
    // folder itself.
    const auto folder = juce::File::createTempFile ("orvik-snapshots");
    const auto run = runSnapshot ({ folder.getFullPathName(), "--program", "7", "--play-quarters", "6" });
    ASSERT_EQ (run.exitCode, 0) << run.errors;

    struct Expected { const char* name; int width; int height; };
    // The sizes are the 1360 x 920 panel times the scale in the name: 0.6 gives 816 x 552 and 1.5
    // gives 2040 x 1380.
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
    const auto lamp = panel.getPixelAt (602, 126);
    EXPECT_GT (lamp.getRed(), 200) << lamp.toDisplayString (true);
    folder.deleteRecursively();
}

TEST (SnapshotToolTest, TheArtworkGeneratorsLayoutFileMatchesTheLayoutTables)
{
    const auto committed = juce::File (ORVIK_SOURCE_DIR).getChildFile ("tools/artgen/panel_layout.json");
    ASSERT_TRUE (committed.existsAsFile());
    // Compares the text exactly, so spacing, key order and number format count as well as the
    // values.
    EXPECT_EQ (committed.loadFileAsString(), ov::snapshot::panelLayoutJson())
        << "the layout changed: regenerate with orvik-snapshot --layout-json tools/artgen/panel_layout.json, then "
           "python3 tools/artgen/artgen.py resources face";
}
} // namespace

// The pictures of the README and the manual are committed; they must be what the current build draws.
#include "DocsPictures.h"
#include "SnapshotRun.h"

#include "ui/panel/PanelLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace
{
const char* const regenerate = "the panel looks different now: regenerate the pictures with bash scripts/docs-pictures.sh, "
                               "look at them, and commit them";

// ORVIK_SOURCE_DIR is fixed when the test is compiled, so the committed pictures are found
// whatever folder the test is started from.
juce::File committedDocs()
{
    return juce::File (ORVIK_SOURCE_DIR).getChildFile ("docs");
}

struct Difference
{
    int pixels = 0;   // pixels whose colour differs in any channel
    int largest = 0;  // the largest difference of one channel, 0..255
};

// Walks the bounds of a only, so b must have the same size; the caller asserts equal bounds first,
// since a larger b would otherwise pass unnoticed.
Difference compare (const juce::Image& a, const juce::Image& b)
{
    Difference d;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const int channels[] { std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                   std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) };
            // A pixel counts once however many channels differ: channel differences of 3, 0, 7 and
            // 0 add 1 to pixels and raise largest to 7 if it was lower.
            const auto worst = *std::max_element (std::begin (channels), std::end (channels));
            d.pixels += worst > 0 ? 1 : 0;
            d.largest = std::max (d.largest, worst);
        }

    return d;
}

// Asks for both streams, unlike the default of runSnapshot, because the tests look for the paths
// of the drawn pictures as well as for error messages.
SnapshotRun runDocs (const juce::File& folder)
{
    return runSnapshot ({ "--docs", folder.getFullPathName() },
                        juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
}

class DocsPicturesTest : public ::testing::Test
{
protected:
    // createTempFile only picks an unused name and creates nothing, so the tool has to make the
    // folder itself and a test can put a plain file in its place.
    void SetUp() override { folder = juce::File::createTempFile ("orvik-docs"); }
    void TearDown() override { folder.deleteRecursively(); }

    juce::File folder;
};

TEST_F (DocsPicturesTest, EveryCommittedPictureIsWhatTheBuildDraws)
{
    const auto run = runDocs (folder);
    ASSERT_EQ (run.exitCode, 0) << run.output;

    for (const auto& name : ov::snapshot::docsPictureNames())
    {
        // The names are relative to docs and may contain a subfolder, as "manual/top-row.png"
        // does, so the same name finds both the drawn and the committed picture.
        const auto drawnFile = folder.getChildFile (name), committedFile = committedDocs().getChildFile (name);
        EXPECT_TRUE (run.output.contains (drawnFile.getFullPathName())) << run.output;

        const auto drawn = juce::ImageFileFormat::loadFrom (drawnFile);
        const auto committed = juce::ImageFileFormat::loadFrom (committedFile);
        // An unreadable picture or one of another size ends the test here, as its pixels can't be
        // compared; differing pixels only fail an EXPECT, so the remaining pictures are still
        // checked.
        ASSERT_TRUE (drawn.isValid()) << name;
        ASSERT_TRUE (committed.isValid()) << "docs/" << name << " is missing: " << regenerate;
        ASSERT_EQ (drawn.getBounds(), committed.getBounds()) << "docs/" << name << ": " << regenerate;

        const auto d = compare (drawn, committed);
        EXPECT_EQ (d.pixels, 0) << "docs/" << name << ": " << d.pixels << " pixels differ, by up to " << d.largest
                                << " in a channel; " << regenerate;
    }
}

TEST_F (DocsPicturesTest, TheManualHoldsNoPictureTheBuildNoLongerDraws)
{
    // The reverse of the comparison above: it starts from the PNG files in the manual's folder and
    // its subfolders, and so finds pictures whose scene was removed or renamed.
    const auto names = ov::snapshot::docsPictureNames();
    const auto manual = committedDocs().getChildFile (ov::snapshot::manualPictureFolder);

    for (const auto& file : manual.findChildFiles (juce::File::findFiles, true, "*.png"))
    {
        // The relative path has backslashes on Windows, while the list of names uses forward
        // slashes on every platform.
        const auto name = file.getRelativePathFrom (committedDocs()).replaceCharacter ('\\', '/');
        EXPECT_TRUE (names.contains (name)) << "docs/" << name << " is drawn by no scene of tools/snapshot/DocsPictures.cpp";
    }
}

TEST_F (DocsPicturesTest, EverySectionOfThePanelHasAPictureInTheManual)
{
    const auto names = ov::snapshot::docsPictureNames();
    EXPECT_TRUE (names.contains ("manual/top-row.png"));

    // The file name follows from the caption in lower case, so renaming a section on the panel
    // also renames the picture the manual needs.
    for (const auto& frame : ov::ui::layout::sectionFrames)
        EXPECT_TRUE (names.contains ("manual/" + juce::String (frame.caption).toLowerCase() + ".png")) << frame.caption;
}

TEST_F (DocsPicturesTest, AFileInPlaceOfTheFolderIsABadArgument)
{
    ASSERT_TRUE (folder.replaceWithText ("not a folder"));
    const auto run = runDocs (folder);
    // 2 is the status for bad arguments; a process that could not be started would leave -1 in the
    // run.
    EXPECT_EQ (run.exitCode, 2);
    EXPECT_TRUE (run.output.startsWith ("orvik-snapshot: ")) << run.output;
}
} // namespace

/*
 * Checks where the pattern folder lies, that preparing it closes it to other users, and who clears
 * and removes it. The tests work on real files below the fixture's temporary folder and judge the
 * result by what is left on disk. Clearing is expected when a PatternFolderKeeper or the first
 * SharedPatternFolder is made and removal when it goes, so scopes and reset() calls set the order
 * of events. A process's own subfolder must be prepared before a file is written into it, since
 * clearing leaves the pattern folder empty.
 */
#include "TemporaryTempFolder.h"
#include "TestPlatform.h"

#include "render/PatternFolder.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
// GoogleTest builds a new fixture for each test, so `temp` is made afresh and no test sees files
// left by another.
class PatternFolderTest : public ::testing::Test
{
protected:
    // Adds two direct entries, a file and a non-empty subfolder, so clearing has to delete
    // recursively. A failed ASSERT returns from this helper only; the calling test carries on.
    static void leaveStaleFiles (const juce::File& folder)
    {
        ASSERT_TRUE (folder.createDirectory().wasOk());
        ASSERT_TRUE (folder.getChildFile ("Pentatonic Rain.mid").replaceWithText ("old"));
        ASSERT_TRUE (folder.getChildFile ("inner").createDirectory().wasOk());
        ASSERT_TRUE (folder.getChildFile ("inner/Orvik.mid").replaceWithText ("old"));
    }

    // Counts direct children only: "inner" is one entry, whatever it contains.
    static int entriesIn (const juce::File& folder)
    {
        return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*");
    }

    /** The folder a process of this ID would use, with a file in it. */
    static juce::File folderOfProcess (const juce::File& folder, juce::int64 pid)
    {
        const auto child = folder.getChildFile (juce::String (pid));
        // create() also makes the missing parent folders, so neither `folder` nor `child` has to
        // exist beforehand. ASSERT cannot be used in a function that returns a value, hence
        // EXPECT.
        EXPECT_TRUE (child.getChildFile ("Its Own.mid").create().wasOk());
        return child;
    }

    // Larger than any process ID the system hands out (Linux's limit is 2^22; Windows' are far smaller).
    static constexpr juce::int64 endedProcess = 99999999;

    TemporaryTempFolder temp;
};

TEST_F (PatternFolderTest, IsOneFolderOfOrviksOwnPerUserInTheTemporaryFolderWithOnePerProcessInside)
{
    const auto folder = render::patternFolder();
    EXPECT_EQ (folder.getParentDirectory(), temp.folder());
    EXPECT_EQ (folder.getFileName(), "orvik-patterns-" + platform::thisUserIdText());
    EXPECT_EQ (render::processPatternFolder(), folder.getChildFile (juce::String (platform::thisProcessId())));

    ASSERT_TRUE (render::prepareProcessPatternFolder (render::processPatternFolder()));
    EXPECT_TRUE (render::processPatternFolder().isDirectory());
}

TEST_F (PatternFolderTest, PreparingAProcesssFolderKeepsItAndTheFolderAroundItPrivate)
{
    ASSERT_TRUE (render::prepareProcessPatternFolder (render::processPatternFolder()));
    for (const auto& made : { render::patternFolder(), render::processPatternFolder() })
        EXPECT_TRUE (platform::isPrivateToOwner (made)) << made.getFullPathName();
}

TEST_F (PatternFolderTest, PreparingMakesItReadableByItsOwnerOnly)
{
    const auto folder = render::patternFolder();
    ASSERT_TRUE (render::preparePatternFolder (folder));
    ASSERT_TRUE (folder.isDirectory());

    EXPECT_TRUE (platform::isPrivateToOwner (folder));

    // A folder that was left open to others is closed again.
    ASSERT_TRUE (platform::openToEveryone (folder));
    // Shows that the folder really was opened; otherwise the last check would pass even if
    // preparing changed nothing.
    ASSERT_FALSE (platform::isPrivateToOwner (folder));
    ASSERT_TRUE (render::preparePatternFolder (folder));
    EXPECT_TRUE (platform::isPrivateToOwner (folder));
}

TEST_F (PatternFolderTest, PreparingFailsWhereAFileStandsInItsPlace)
{
    const auto folder = render::patternFolder();
    ASSERT_TRUE (folder.replaceWithText ("not a folder"));
    EXPECT_FALSE (render::preparePatternFolder (folder));
    EXPECT_TRUE (folder.existsAsFile());
}

TEST_F (PatternFolderTest, AKeeperClearsWhatAnEarlierRunLeftAndRemovesItsFolderWhenItGoes)
{
    const auto folder = temp.folder().getChildFile ("patterns");
    leaveStaleFiles (folder);
    folderOfProcess (folder, endedProcess);
    folderOfProcess (folder, platform::thisProcessId()); // an ended process whose ID this one has now
    // "Pentatonic Rain.mid", "inner" and the two process folders make 4.
    ASSERT_EQ (entriesIn (folder), 4);

    {
        render::PatternFolderKeeper keeper (folder);
        EXPECT_EQ (keeper.folder(), folder.getChildFile (juce::String (platform::thisProcessId())));
        EXPECT_EQ (entriesIn (folder), 0);

        ASSERT_TRUE (render::prepareProcessPatternFolder (keeper.folder()));
        // The keeper now has a non-empty folder to remove when the scope ends.
        ASSERT_TRUE (keeper.folder().getChildFile ("Dragged.mid").replaceWithText ("new"));
    }

    EXPECT_FALSE (folder.exists());
}

// A host that runs each plug-in in a process of its own: one process's start and end leave the
// other's files alone.
TEST_F (PatternFolderTest, AnotherRunningProcesssFolderIsNeitherClearedNorRemoved)
{
    const auto folder = temp.folder().getChildFile ("patterns");
    const auto other = folderOfProcess (folder, platform::anotherRunningProcess());

    {
        render::PatternFolderKeeper keeper (folder);
        EXPECT_TRUE (other.getChildFile ("Its Own.mid").existsAsFile());
        ASSERT_TRUE (render::prepareProcessPatternFolder (keeper.folder()));
        ASSERT_TRUE (keeper.folder().getChildFile ("Dragged.mid").replaceWithText ("new"));
    }

    EXPECT_TRUE (other.getChildFile ("Its Own.mid").existsAsFile());
    EXPECT_FALSE (folder.getChildFile (juce::String (platform::thisProcessId())).exists());
    EXPECT_TRUE (folder.isDirectory()) << "kept for the other process";
}

TEST_F (PatternFolderTest, TheFirstSharerClearsItAndTheLastRemovesIt)
{
    const auto folder = render::patternFolder();
    leaveStaleFiles (folder);
    // Only a path so far: the file is written after the first sharer has cleared the folder.
    const auto dragged = render::processPatternFolder().getChildFile ("Dragged.mid");

    // SharedResourcePointer counts its holders across the process: the first creates the shared
    // object, the last deletes it. The test therefore needs no other holder alive. The unique_ptrs
    // let each holder be dropped at a chosen point.
    auto first = std::make_unique<juce::SharedResourcePointer<render::SharedPatternFolder>>();
    EXPECT_EQ (entriesIn (folder), 0);
    ASSERT_TRUE (render::prepareProcessPatternFolder (render::processPatternFolder()));
    ASSERT_TRUE (dragged.replaceWithText ("new"));

    // A second instance joins: the first one's file stays.
    auto second = std::make_unique<juce::SharedResourcePointer<render::SharedPatternFolder>>();
    EXPECT_TRUE (dragged.existsAsFile());

    // Holders go from 2 to 1 here, so the shared object lives on; the reset of `second` brings
    // them to 0.
    first.reset();
    EXPECT_TRUE (dragged.existsAsFile());

    second.reset();
    EXPECT_FALSE (folder.exists());
}
} // namespace
} // namespace ov::test

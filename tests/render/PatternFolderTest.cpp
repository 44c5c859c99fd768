#include "TemporaryTempFolder.h"

#include "render/PatternFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ov::test
{
namespace
{
class PatternFolderTest : public ::testing::Test
{
protected:
    static void leaveStaleFiles (const juce::File& folder)
    {
        ASSERT_TRUE (folder.createDirectory().wasOk());
        ASSERT_TRUE (folder.getChildFile ("Pentatonic Rain.mid").replaceWithText ("old"));
        ASSERT_TRUE (folder.getChildFile ("inner").createDirectory().wasOk());
        ASSERT_TRUE (folder.getChildFile ("inner/Orvik.mid").replaceWithText ("old"));
    }

    static int entriesIn (const juce::File& folder)
    {
        return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*");
    }

    TemporaryTempFolder temp;
};

TEST_F (PatternFolderTest, IsOneFolderOfOrviksOwnPerUserInTheTemporaryFolder)
{
    const auto folder = render::patternFolder();
    EXPECT_EQ (folder.getParentDirectory(), temp.folder());
    EXPECT_EQ (folder.getFileName(), "orvik-patterns-" + juce::String ((juce::int64) ::getuid()));
}

TEST_F (PatternFolderTest, PreparingMakesItReadableByItsOwnerOnly)
{
    const auto folder = render::patternFolder();
    ASSERT_TRUE (render::preparePatternFolder (folder));
    ASSERT_TRUE (folder.isDirectory());

    struct stat info {};
    ASSERT_EQ (::stat (folder.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0700u);

    // A folder that was left open to others is closed again.
    ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0777), 0);
    ASSERT_TRUE (render::preparePatternFolder (folder));
    ASSERT_EQ (::stat (folder.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0700u);
}

TEST_F (PatternFolderTest, PreparingFailsWhereAFileStandsInItsPlace)
{
    const auto folder = render::patternFolder();
    ASSERT_TRUE (folder.replaceWithText ("not a folder"));
    EXPECT_FALSE (render::preparePatternFolder (folder));
    EXPECT_TRUE (folder.existsAsFile());
}

TEST_F (PatternFolderTest, AKeeperClearsWhatAnEarlierRunLeftAndRemovesTheFolderWhenItGoes)
{
    const auto folder = temp.folder().getChildFile ("patterns");
    leaveStaleFiles (folder);
    ASSERT_EQ (entriesIn (folder), 2);

    {
        render::PatternFolderKeeper keeper (folder);
        EXPECT_TRUE (folder.isDirectory());
        EXPECT_EQ (entriesIn (folder), 0);

        ASSERT_TRUE (folder.getChildFile ("Dragged.mid").replaceWithText ("new"));
    }

    EXPECT_FALSE (folder.exists());
}

TEST_F (PatternFolderTest, TheFirstSharerClearsItAndTheLastRemovesIt)
{
    const auto folder = render::patternFolder();
    leaveStaleFiles (folder);

    auto first = std::make_unique<juce::SharedResourcePointer<render::SharedPatternFolder>>();
    EXPECT_EQ (entriesIn (folder), 0);
    ASSERT_TRUE (folder.getChildFile ("Dragged.mid").replaceWithText ("new"));

    // A second instance joins: the first one's file stays.
    auto second = std::make_unique<juce::SharedResourcePointer<render::SharedPatternFolder>>();
    EXPECT_TRUE (folder.getChildFile ("Dragged.mid").existsAsFile());

    first.reset();
    EXPECT_TRUE (folder.getChildFile ("Dragged.mid").existsAsFile());

    second.reset();
    EXPECT_FALSE (folder.exists());
}
} // namespace
} // namespace ov::test

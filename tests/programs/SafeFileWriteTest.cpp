/*
 * Saves through replaceFileContent into a temporary home and then reads the disk back. After a
 * refused save, whether from a size limit, a folder in the way, a missing parent or no room for a
 * new file, the target must be as it was. Most checks also list the folder, so a leftover
 * temporary file shows as an extra name.
 */
#include "FileSizeLimit.h"
#include "TemporaryHome.h"
#include "WithoutNewFiles.h"
#include "programs/SafeFileWrite.h"

#include <gtest/gtest.h>


namespace ov
{
namespace
{
juce::MemoryBlock bytesOf (const juce::String& text) { return { text.toRawUTF8(), text.getNumBytesAsUTF8() }; }

// The load result is dropped on purpose of comparison: an unreadable file yields an empty block,
// which equals neither test content.
juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}

juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;

    // Folders are listed as well as files, and hidden names are not filtered out, so a dot-named
    // leftover would show up too.
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.add (f.getFileName());

    names.sort (false);
    return names;
}

const auto oldContent = bytesOf ("<ORVIK presetName=\"old\"/>\r\n");
// 19 bytes times 400 is 7600, well past the 1024 limit used below, while the 27 bytes of
// oldContent fit.
const auto newContent = bytesOf (juce::String::repeatedString ("<Score seed=\"2\"/>\r\n", 400));

//==============================================================================
TEST (ReplaceFileContent, WritesANewFileAndReplacesAnExistingOne)
{
    const test::TemporaryHome home;
    const auto target = home.folder().getChildFile ("a.orvik");

    ASSERT_TRUE (replaceFileContent (target, oldContent));
    EXPECT_EQ (contentOf (target), oldContent);
    ASSERT_TRUE (replaceFileContent (target, newContent));
    EXPECT_EQ (contentOf (target), newContent);
    EXPECT_EQ (namesIn (home.folder()).joinIntoString ("|"), "a.orvik") << "no temporary file is left";
}

// FileOutputStream::flush() drops the result of writing out its buffer, so a write cut short by a full
// disk reported success and a truncated preset replaced the old one.
TEST (ReplaceFileContent, WriteCutShortByAFullDiskKeepsTheOldFile)
{
    const test::TemporaryHome home;
    const auto target = home.folder().getChildFile ("a.orvik");
    ASSERT_TRUE (replaceFileContent (target, oldContent));

    {
        // Set only after the old file is written, and scoped to this block so that it covers just
        // the one save.
        const test::FileSizeLimit limit (1024);

        if (! limit.isActive())
            GTEST_SKIP() << "cannot lower the file size limit here";

        EXPECT_FALSE (replaceFileContent (target, newContent));
    }

    EXPECT_EQ (contentOf (target), oldContent);
    EXPECT_EQ (namesIn (home.folder()).joinIntoString ("|"), "a.orvik") << "the partial temporary file is removed";
}

TEST (ReplaceFileContent, TargetThatIsAFolderIsLeftAsItWas)
{
    const test::TemporaryHome home;
    const auto target = home.folder().getChildFile ("a.orvik");
    // A file inside tells an untouched folder from one that was deleted and made again.
    const auto inside = target.getChildFile ("keep.txt");
    target.createDirectory();
    ASSERT_TRUE (inside.replaceWithText ("kept"));

    EXPECT_FALSE (replaceFileContent (target, newContent));
    EXPECT_TRUE (target.isDirectory());
    EXPECT_EQ (inside.loadFileAsString(), "kept");
    EXPECT_EQ (namesIn (home.folder()).joinIntoString ("|"), "a.orvik");
}

TEST (ReplaceFileContent, MissingFolderFailsWithoutCreatingIt)
{
    const test::TemporaryHome home;
    const auto folder = home.folder().getChildFile ("absent");

    EXPECT_FALSE (replaceFileContent (folder.getChildFile ("a.orvik"), newContent));
    EXPECT_FALSE (folder.exists());
}

// A folder that takes no new file stops the save before the old file is touched; the limit on open
// files stands in for a read-only folder, which root could write to all the same.
TEST (ReplaceFileContent, TemporaryFileThatCannotBeMadeKeepsTheOldFile)
{
    const test::TemporaryHome home;
    const auto target = home.folder().getChildFile ("a.orvik");
    ASSERT_TRUE (replaceFileContent (target, oldContent));

    const auto saved = test::runWithoutNewFiles ([&] { return replaceFileContent (target, newContent); });

    // Must stop the test here, since an empty optional cannot be dereferenced below. The child's
    // changes to the disk are visible to this process, so the checks that follow still judge its
    // save.
    ASSERT_TRUE (saved.has_value()) << "the save in the child process did not report";
    EXPECT_FALSE (*saved);
    EXPECT_EQ (contentOf (target), oldContent);
    EXPECT_EQ (namesIn (home.folder()).joinIntoString ("|"), "a.orvik");
}

} // namespace
} // namespace ov

/*
 * Exercises how user presets are named, placed, listed, written and read back. Typed names go
 * through cleanPresetName before presetFileIn turns them into files, while state trees go through
 * createXml and presetFileText or writePresetFile, and come back from readPresetFile. A failed
 * read shows only as an invalid tree, so the rejection tests check isValid. Tests that put files
 * on disk first construct a TemporaryHome and work inside it; the naming tests just compare
 * strings and paths.
 */
#include "TemporaryHome.h"
#include "TestPlatform.h"
#include "programs/UserPresets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace ov
{
namespace
{
// The root tag that readPresetFile is told to expect. sampleState uses it too, and the XML typed
// out in the reading tests spells the same name, so those files are not refused merely for their
// root.
const juce::Identifier stateType { "ORVIK" };

juce::ValueTree sampleState()
{
    juce::ValueTree state (stateType);
    state.setProperty ("version", 1, nullptr)
        .setProperty ("presetName", "Night Drive", nullptr)
        .setProperty ("presetIndex", -1, nullptr)
        .setProperty ("layer", 3, nullptr);

    juce::ValueTree score ("Score");
    // The wrapping test depends on the order and length of these attributes. Written out, deg and
    // on take 65 characters, past the limit of 60, so L1 starts a new line; the 111-character
    // value of L1 then pushes seed onto another.
    score.setProperty ("deg", "7 -1 5 3 -1 2 3 5 9 -1 5 3 -1 2 0 -1", nullptr)
        .setProperty ("on", "xxxxxxxx.xxxxxxx", nullptr)
        .setProperty ("L1", "1.0000 0.5000 1.0000 0.9000 1.0000 0.5000 1.0000 0.9000 1.0000 0.5000 1.0000 0.9000 1.0000 0.5000 1.0000 0.9000", nullptr)
        .setProperty ("seed", 17, nullptr);
    // An empty child placed before Score: isEquivalentTo compares children in order, so the round
    // trip must keep this one even though it holds nothing.
    state.appendChild (juce::ValueTree ("PARAMS"), nullptr);
    state.appendChild (score, nullptr);
    return state;
}

// Returns void because ASSERT_TRUE expands to a bare return. A failed write marks the test as
// failed but leaves only this helper; the calling test carries on.
void writeText (const juce::File& file, const juce::String& text)
{
    // Lets callers name files in folders that do not exist yet, such as ".config/user-dirs.dirs"
    // or "sub/inner.orvik"; replaceWithText does not create parents.
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText (text));
}

//==============================================================================
TEST (PresetsFolder, LiesUnderTheUsersDocumentsAndIsNotCreated)
{
    const test::TemporaryHome home;
    const auto folder = userPresetsFolder();

    EXPECT_EQ (folder, home.documents().getChildFile ("Quillmoss").getChildFile ("Orvik").getChildFile ("Presets"));
    // Looks at the topmost of the folders involved, so creating any level of the presets path
    // would fail here.
    EXPECT_FALSE (home.documents().exists());
}

TEST (PresetsFolder, FollowsTheDocumentsFolderTheDesktopNames)
{
    const test::TemporaryHome home;
    // The folder has to exist before the lookup: JUCE on Linux ignores a user-dirs entry that
    // names a missing folder.
    home.folder().getChildFile ("Papers").createDirectory();
    writeText (home.folder().getChildFile (".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");

    EXPECT_EQ (userPresetsFolder(), home.folder().getChildFile ("Papers/Quillmoss/Orvik/Presets"));
}

//==============================================================================
TEST (PresetName, IsTrimmedAndMadeALegalFileName)
{
    // Illegal characters are dropped, not replaced, so a name can end up empty. Dots stay: "../x"
    // becomes "..x", and ".." passes unchanged, which is harmless only once presetFileIn has added
    // the extension.
    const std::pair<const char*, const char*> cases[] {
        { "  Night Drive  ", "Night Drive" },
        { "\tLead\n", "Lead" },
        { "a/b:c?", "abc" },
        { "\"#@,;:<>*^|?\\/", "" },
        { "??", "" },
        { "   ", "" },
        { "../x", "..x" },
        { "/tmp/x", "tmpx" },
        { "..", ".." },
        { "Mix 2.0", "Mix 2.0" },
    };

    for (const auto& [typed, cleaned] : cases)
        EXPECT_EQ (cleanPresetName (typed), juce::String (cleaned)) << typed;
}

TEST (PresetName, LongNamesAreCutTo128Characters)
{
    const auto plain = juce::String::repeatedString ("a", 200);
    EXPECT_EQ (cleanPresetName (plain), juce::String::repeatedString ("a", 128));

    // A short tail after the last dot survives whole; the part before it is cut.
    const auto dotted = juce::String::repeatedString ("b", 150) + ".take";
    // 123 characters plus the five of ".take" make exactly 128.
    EXPECT_EQ (cleanPresetName (dotted), juce::String::repeatedString ("b", 123) + ".take");

    // A dot too far from the end does not count as an extension.
    const auto early = juce::String::repeatedString ("c", 100) + "." + juce::String::repeatedString ("d", 60);
    // The dot sits at index 100 with 60 characters after it, so the plain cut keeps 100 c's, the
    // dot and 27 d's.
    EXPECT_EQ (cleanPresetName (early), early.substring (0, 128));
}

TEST (PresetFile, NamesThatLookLikePathsStayDirectlyInTheFolder)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("presets");

    for (const auto* typed : { "../x", "/tmp/x", "..", ".", "...", "~", "~root", "~/x", "Night Drive" })
    {
        const auto file = presetFileIn (folder, cleanPresetName (typed));
        // Comparing the parent catches a name that climbs out of the folder as well as one
        // resolved somewhere else entirely.
        EXPECT_EQ (file.getParentDirectory(), folder) << typed << " -> " << file.getFullPathName();
        EXPECT_TRUE (file.getFileName().endsWith (".orvik")) << typed;
    }
}

// File::getChildFile reads a name that starts with "~" as a home-relative path of its own, which put
// such presets in the working directory instead of the presets folder.
TEST (PresetFile, TildeNameIsNotResolvedAgainstTheHomeFolder)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("somewhere/presets");
    const auto inFolder = folder.getFullPathName() + juce::File::getSeparatorString();
    EXPECT_EQ (presetFileIn (folder, "~").getFullPathName(), inFolder + "~.orvik");
    EXPECT_EQ (presetFileIn (folder, "~root").getFullPathName(), inFolder + "~root.orvik");
}

//==============================================================================
// The paths are written with "/" and taken with the platform's separator ("\" on Windows).
TEST (PresetDisplayName, IsTheFileNameWithoutItsExtension)
{
    // The extension is matched in any case and only at the end, so "Mix 2.0" keeps its own dot. A
    // file called just ".orvik" keeps its whole name, since removing the extension would leave
    // nothing to show, and a dot in a folder name does not count.
    const std::pair<const char*, const char*> cases[] {
        { "/p/Night Drive.orvik", "Night Drive" },
        { "/p/Mix 2.0.orvik", "Mix 2.0" },
        { "/p/x.ORVIK", "x" },
        { "/p/.orvik", ".orvik" },
        { "/p/a.orvik", "a" },
        { "/p/noext", "noext" },
        { "/p.d/plain", "plain" },
        { "relative.orvik", "relative" },
    };

    for (const auto& [path, shown] : cases)
    {
        const auto nativePath = juce::String (path).replaceCharacter ('/', juce::File::getSeparatorChar());
        EXPECT_EQ (presetDisplayName (nativePath), juce::String (shown)) << nativePath;
    }
}

//==============================================================================
TEST (PresetListing, ShowsPresetFilesOnlySortedIgnoringCase)
{
    const test::TemporaryHome home;
    const auto folder = home.documents().getChildFile ("presets");

    for (const auto* name : { "Banana.orvik", "apple.orvik", "x.ORVIK", ".orvik", "Mix 2.0.orvik", "notes.txt",
                              "orvik", "sub/inner.orvik" })
        writeText (folder.getChildFile (name), "<ORVIK/>");

    // A directory with the right extension must be left out, just as the file in "sub" shows that
    // subfolders are not searched.
    folder.getChildFile ("folder.orvik").createDirectory();

    juce::StringArray shown;

    for (const auto& entry : listUserPresets (folder))
    {
        EXPECT_EQ (entry.file.getParentDirectory(), folder);
        shown.add (entry.displayName);
    }

    // One string checks membership, count and order. Compared by character code, "Banana" would
    // come before "apple".
    EXPECT_EQ (shown.joinIntoString ("|"), ".orvik|apple|Banana|Mix 2.0|x");
}

TEST (PresetListing, MissingFolderGivesNothing)
{
    const test::TemporaryHome home;
    EXPECT_TRUE (listUserPresets (home.documents().getChildFile ("absent")).empty());
}

//==============================================================================
TEST (PresetText, HasTheDeclarationCrLfLinesAndWrappedAttributes)
{
    const auto xml = sampleState().createXml();
    const auto text = presetFileText (*xml);

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // indexOfAnyOf takes a set of characters, so once the pairs are removed a lone CR or a lone LF
    // would be found.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfAnyOf ("\r\n"), -1) << "every line ends in CR LF";

    // The score's attribute list is longer than 60 characters, so later attributes go on lines of
    // their own, indented under the first.
    const auto lines = juce::StringArray::fromLines (text);
    // Child elements are indented too, but their trimmed lines start with "<", so only a wrapped
    // attribute matches.
    const auto isContinuation = [] (const juce::String& line, const char* attribute)
    { return line.startsWithChar (' ') && line.trimStart().startsWith (attribute); };

    EXPECT_TRUE (std::any_of (lines.begin(), lines.end(), [&] (auto& l) { return isContinuation (l, "L1=\""); })) << text;
    EXPECT_TRUE (std::any_of (lines.begin(), lines.end(), [&] (auto& l) { return isContinuation (l, "seed=\""); })) << text;
}

TEST (PresetText, ReadsBackToTheSameTree)
{
    const test::TemporaryHome home;
    const auto file = home.folder().getChildFile ("Night Drive.orvik");
    const auto state = sampleState();

    ASSERT_TRUE (writePresetFile (file, *state.createXml()));
    const auto read = readPresetFile (file, stateType);

    // Attributes come back from XML as strings; the comparison still holds because a juce::var
    // holding 1 equals one holding "1".
    EXPECT_TRUE (read.isEquivalentTo (state)) << file.loadFileAsString();
}

//==============================================================================
struct UnreadableCase
{
    const char* name;
    const char* text;
};

TEST (PresetReading, RejectsFilesThatAreNotAState)
{
    const UnreadableCase cases[] {
        { "empty", "" },
        { "plain text", "just some words" },
        { "other root", "<?xml version=\"1.0\"?><PARAMS/>" },
        { "unclosed", "<ORVIK version=\"1\"><Score deg=\"1 2\">" },
        { "garbage bytes", "\x01\x02\xff\xfe<" },
    };

    const test::TemporaryHome home;

    for (const auto& c : cases)
    {
        const auto file = home.folder().getChildFile ("case.orvik");
        writeText (file, c.text);
        EXPECT_FALSE (readPresetFile (file, stateType).isValid()) << c.name;
    }

    EXPECT_FALSE (readPresetFile (home.folder().getChildFile ("missing.orvik"), stateType).isValid());
    // A directory given as the path must fail in the same way as a missing file.
    EXPECT_FALSE (readPresetFile (home.folder(), stateType).isValid());
}

// XmlDocument returns the root without an error when the text stops inside the root's start tag or
// end tag, so a preset cut short by a failed copy loaded as a state with everything after the cut lost.
TEST (PresetReading, FileCutOffInsideATagIsRejected)
{
    const test::TemporaryHome home;
    const auto file = home.folder().getChildFile ("cut.orvik");
    const auto whole = presetFileText (*sampleState().createXml());

    for (const auto* cut : { "presetIndex=\"-1\"", "</ORVIK" })
    {
        // Ends the text right after the marker. The first cut falls inside the root's start tag
        // and loses layer and both children; the second loses only the final ">" and the line end.
        const auto end = whole.lastIndexOf (cut) + (int) std::strlen (cut);
        writeText (file, whole.substring (0, end));
        EXPECT_FALSE (readPresetFile (file, stateType).isValid()) << whole.substring (0, end);
    }

    // The same file uncut must load, which shows that the cut alone caused the rejections.
    writeText (file, whole);
    EXPECT_TRUE (readPresetFile (file, stateType).isValid());
}

TEST (PresetReading, OversizedFileIsNotLoaded)
{
    const test::TemporaryHome home;
    const auto file = home.folder().getChildFile ("huge.orvik");
    // Well-formed and with the expected root, so its size, over 2,097,152 characters, is the only
    // ground for refusing it.
    writeText (file, "<ORVIK presetName=\"" + juce::String::repeatedString ("x", 2 << 20) + "\"/>");

    EXPECT_FALSE (readPresetFile (file, stateType).isValid());
}

// Opening a FIFO for reading waits for a writer; a FIFO named like a preset hung the loader.
TEST (PresetReading, FifoNamedLikeAPresetDoesNotBlock)
{
    const test::TemporaryHome home;
    const auto fifo = home.folder().getChildFile ("pipe.orvik");
    // Must stop the test on failure: without the FIFO the file would simply be missing, and the
    // check below would pass without testing anything. No writer ever opens the pipe, so a
    // blocking open would hang the test, not fail it.
    ASSERT_TRUE (test::platform::makeFifo (fifo));

    EXPECT_FALSE (readPresetFile (fifo, stateType).isValid());
}

// Parsing the document from its file let DTD references read other files into the state.
TEST (PresetReading, EntitiesCannotPullInOtherFiles)
{
    const test::TemporaryHome home;
    // Lies beside the preset, where the relative SYSTEM name in the document would find it.
    writeText (home.folder().getChildFile ("secret.dtd"), "<!ENTITY leak \"TOPSECRET\">");
    const auto file = home.folder().getChildFile ("sneaky.orvik");
    writeText (file, "<?xml version=\"1.0\"?>\n<!DOCTYPE ORVIK SYSTEM \"secret.dtd\">\n<ORVIK presetName=\"&leak;\"/>");

    const auto read = readPresetFile (file, stateType);
    // Also holds for an invalid tree, whose properties read as empty; the next check is the
    // stricter one.
    EXPECT_FALSE (read.getProperty ("presetName").toString().contains ("TOPSECRET"));
    EXPECT_FALSE (read.isValid()) << "a document with a DTD is refused";
}

} // namespace
} // namespace ov

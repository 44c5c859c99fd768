/*
 * Saves and loads user presets through the processor on real files under a temporary home, and
 * checks both the disk and the processor's label, state and revision afterwards. The fixture gives
 * each test its own home, an empty working directory inside it and a fresh processor. Its helpers
 * list the presets found and anything written outside the presets folder. The refusal tests first
 * record the label, state or revision, then provoke the failure and compare, because a failed save
 * or load must leave the processor as it was.
 */
#include "DistinctScore.h"
#include "FileSizeLimit.h"
#include "TemporaryHome.h"
#include "plugin/OrvikProcessor.h"
#include "programs/UserPresets.h"

#include <gtest/gtest.h>


namespace ov
{
namespace
{
class ProcessorPresets : public ::testing::Test
{
protected:
    ProcessorPresets()
    {
        // The folder has to exist before it can become the working directory. It is made current
        // so that a name wrongly resolved as a relative path would leave its file where the tests
        // look.
        workingDirectory.createDirectory();
        previousWorkingDirectory = juce::File::getCurrentWorkingDirectory();
        workingDirectory.setAsCurrentWorkingDirectory();
    }

    // This body runs before the members are destroyed, so the process has left the temporary
    // folder by the time home goes away.
    ~ProcessorPresets() override { previousWorkingDirectory.setAsCurrentWorkingDirectory(); }

    juce::File presets() const { return OrvikProcessor::getPresetsFolder(); }

    // Goes through listUserPresets rather than reading the folder directly, so the tests see the
    // presets as the program lists them.
    juce::StringArray presetNames() const
    {
        juce::StringArray names;

        for (const auto& entry : listUserPresets (presets()))
            names.add (entry.file.getFileName());

        return names;
    }

    // Everything under the temporary home except the folders leading to the presets folder.
    juce::StringArray strayFiles() const
    {
        juce::StringArray strays;

        // Direct children of the presets folder are left to presetNames, but anything deeper
        // counts as a stray. If "a/b" were taken as a path, presets/a would pass here and the file
        // inside it would be reported.
        for (const auto& f : home.folder().findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
            if (f != workingDirectory && f != presets() && ! presets().isAChildOf (f) && f.getParentDirectory() != presets())
                strays.add (f.getFullPathName());

        return strays;
    }

    // A processor whose state differs from a fresh one in program, score, parameters and edit layer.
    static void makeDistinct (OrvikProcessor& p)
    {
        // The program comes first so that the later changes are made on top of it.
        p.applyPreset (4);
        p.diceLayer (layerNote);
        p.diceLayer (layerChance);
        p.setEditLayer (layerGate);
        auto* root = p.findParameter ("root");
        // setValueNotifyingHost takes a normalised value, so key index 5 is converted first.
        root->setValueNotifyingHost (root->convertTo0to1 (5.0f));
    }

    // The order of these members matters. JUCE is started first and shut down last, home exists
    // before the working directory is derived from it, and the processor is built after the
    // temporary home and destroyed before it.
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    test::TemporaryHome home;
    juce::File workingDirectory = home.folder().getChildFile ("cwd");
    juce::File previousWorkingDirectory;
    OrvikProcessor processor;
};

//==============================================================================
TEST_F (ProcessorPresets, SavingTrimsTheNameAndLabelsTheProgram)
{
    processor.applyPreset (2);

    ASSERT_TRUE (processor.saveUserPreset ("  Night Drive  "));

    EXPECT_EQ (presetNames().joinIntoString ("|"), "Night Drive.orvik");
    EXPECT_EQ (processor.getPresetName(), "Night Drive");
    // A saved state no longer counts as program 2: the index becomes -1 and the name alone
    // identifies it.
    EXPECT_EQ (processor.getPresetIndex(), -1);

    const auto text = presets().getChildFile ("Night Drive.orvik").loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    const auto saved = juce::XmlDocument::parse (text);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getStringAttribute ("presetName"), "Night Drive");
    // The fallback is 0, so a missing attribute fails instead of passing as -1.
    EXPECT_EQ (saved->getIntAttribute ("presetIndex", 0), -1);
}

TEST_F (ProcessorPresets, NamesThatTryToLeaveTheFolderAreSavedInsideIt)
{
    // Slashes, colons and question marks are dropped, while dots and tildes stay and become
    // harmless parts of one file name: "../x" turns into "..x", and "." plus the extension gives
    // "..orvik".
    const std::pair<const char*, const char*> cases[] {
        { "a/b:c?", "abc.orvik" },     { "../x", "..x.orvik" },    { "/tmp/x", "tmpx.orvik" },
        { "..", "...orvik" },          { ".", "..orvik" },         { "....", ".....orvik" },
        { "~", "~.orvik" },            { "~/x", "~x.orvik" },      { "~root", "~root.orvik" },
    };
    const auto outsideTarget = juce::File ("/tmp/x.orvik");
    // The machine running the test may already have this file, so only a change in its existence
    // counts.
    const auto outsideExisted = outsideTarget.exists();

    for (const auto& [typed, fileName] : cases)
    {
        ASSERT_TRUE (processor.saveUserPreset (typed)) << typed;
        EXPECT_EQ (presetNames().joinIntoString ("|"), juce::String (fileName)) << typed;
        EXPECT_EQ (strayFiles().joinIntoString ("\n"), "") << typed;
        EXPECT_EQ (workingDirectory.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << typed;

        // Emptied after each case, since the next one expects its own file to be the only preset.
        for (const auto& file : presets().findChildFiles (juce::File::findFiles, false, "*"))
            file.deleteFile();
    }

    EXPECT_EQ (outsideTarget.exists(), outsideExisted);
}

TEST_F (ProcessorPresets, NameEmptyAfterCleaningChangesNothing)
{
    processor.applyPreset (2);
    const auto label = processor.getPresetName();

    for (const auto* typed : { "??", "   ", "", "/\\:*" })
    {
        EXPECT_FALSE (processor.saveUserPreset (typed)) << typed;
        EXPECT_EQ (processor.getPresetName(), label);
        EXPECT_EQ (processor.getPresetIndex(), 2);
    }

    // Not even the documents folder was made, so the name is rejected before any folder is
    // created.
    EXPECT_FALSE (home.documents().exists());
}

TEST_F (ProcessorPresets, SavingTwiceUnderOneNameReplacesTheFile)
{
    ASSERT_TRUE (processor.saveUserPreset ("Lead"));
    processor.diceLayer (layerNote);
    ASSERT_TRUE (processor.saveUserPreset ("Lead"));

    EXPECT_EQ (presetNames().joinIntoString ("|"), "Lead.orvik");

    OrvikProcessor loaded;
    ASSERT_TRUE (loaded.loadUserPreset (presets().getChildFile ("Lead.orvik")));
    // The score was diced between the two saves, so a match with the processor shows that the file
    // holds the second one.
    EXPECT_TRUE (test::snapshotOf (loaded.getScore()) == test::snapshotOf (processor.getScore()));
}

//==============================================================================
TEST_F (ProcessorPresets, SaveCutShortKeepsTheExistingPresetByteForByte)
{
    const auto target = presets().getChildFile ("Keep.orvik");
    ASSERT_TRUE (processor.saveUserPreset ("Keep"));
    juce::MemoryBlock original;
    ASSERT_TRUE (target.loadFileAsData (original));
    // Moves the processor away from the saved preset, so a label wrongly set to "Keep" by the
    // failed save would be noticed.
    processor.applyPreset (2);
    const auto label = processor.getPresetName();

    {
        // The limit lasts only for this block, so the checks after it run under normal conditions.
        // 512 bytes has to stay below the size of a saved preset, or the save would succeed.
        const test::FileSizeLimit limit (512);

        if (! limit.isActive())
            GTEST_SKIP() << "cannot lower the file size limit here";

        EXPECT_FALSE (processor.saveUserPreset ("Keep"));
    }

    juce::MemoryBlock after;
    target.loadFileAsData (after);
    EXPECT_EQ (after, original);
    EXPECT_EQ (presetNames().joinIntoString ("|"), "Keep.orvik");
    EXPECT_EQ (strayFiles().joinIntoString ("\n"), "");

    // A save that did not reach the disk leaves the state labelled as it was.
    EXPECT_EQ (processor.getPresetName(), label);
    EXPECT_EQ (processor.getPresetIndex(), 2);
}

// The folder has the exact name the preset file would get and is not empty, so replacing it would
// lose the file inside.
TEST_F (ProcessorPresets, TargetThatIsAFolderIsNotReplaced)
{
    const auto target = presets().getChildFile ("Keep.orvik");
    ASSERT_TRUE (target.createDirectory().wasOk());
    ASSERT_TRUE (target.getChildFile ("inside.txt").replaceWithText ("kept"));

    EXPECT_FALSE (processor.saveUserPreset ("Keep"));
    EXPECT_EQ (target.getChildFile ("inside.txt").loadFileAsString(), "kept");
}

TEST_F (ProcessorPresets, FolderThatCannotBeCreatedFailsBeforeTouchingTheLabel)
{
    processor.applyPreset (2);
    const auto label = processor.getPresetName();
    // The parent has to exist so that a plain file can be put where the presets folder belongs,
    // which then keeps that folder from being created.
    presets().getParentDirectory().createDirectory();
    ASSERT_TRUE (presets().replaceWithText ("not a folder"));

    EXPECT_FALSE (processor.saveUserPreset ("Lead"));
    EXPECT_EQ (presets().loadFileAsString(), "not a folder");
    EXPECT_EQ (processor.getPresetName(), label);
    EXPECT_EQ (processor.getPresetIndex(), 2);
}

//==============================================================================
TEST_F (ProcessorPresets, LoadingRestoresTheSavedState)
{
    makeDistinct (processor);
    ASSERT_TRUE (processor.saveUserPreset ("Round"));

    OrvikProcessor loaded;
    const auto revision = loaded.getStateRevision();
    ASSERT_TRUE (loaded.loadUserPreset (presets().getChildFile ("Round.orvik")));

    EXPECT_TRUE (loaded.buildStateTree().isEquivalentTo (processor.buildStateTree()));
    // A whole load counts as one revision step, however many values it changes.
    EXPECT_EQ (loaded.getStateRevision(), revision + 1);
    EXPECT_EQ (loaded.getEditLayer(), (int) layerGate);
}

TEST_F (ProcessorPresets, LoadedPresetIsNamedAfterItsFile)
{
    ASSERT_TRUE (processor.saveUserPreset ("Before"));
    const auto renamed = presets().getChildFile ("After Rename.orvik");
    // The text inside the file still carries the name it was saved under, so the expected "After
    // Rename" can only come from the file name.
    ASSERT_TRUE (presets().getChildFile ("Before.orvik").moveFileTo (renamed));
    const auto dotOnly = presets().getChildFile (".orvik");
    // A file name that is nothing but the extension is shown whole instead of as an empty name.
    ASSERT_TRUE (renamed.copyFileTo (dotOnly));

    OrvikProcessor loaded;
    // Starting from program 5 means that the index of -1 below has to come from the load.
    loaded.applyPreset (5);

    ASSERT_TRUE (loaded.loadUserPreset (renamed));
    EXPECT_EQ (loaded.getPresetName(), "After Rename");
    EXPECT_EQ (loaded.getPresetIndex(), -1);

    ASSERT_TRUE (loaded.loadUserPreset (dotOnly));
    EXPECT_EQ (loaded.getPresetName(), ".orvik");
}

TEST_F (ProcessorPresets, FileThatIsNotAStateChangesNothing)
{
    makeDistinct (processor);
    const auto before = processor.buildStateTree();
    const auto revision = processor.getStateRevision();
    const auto folder = home.folder();

    // Three ways of not being a state: well-formed XML with another root, text that is not XML,
    // and the right root cut off inside its start tag.
    const std::pair<const char*, const char*> files[] {
        { "params.orvik", "<?xml version=\"1.0\"?>\r\n<PARAMS/>\r\n" },
        { "text.orvik", "hello" },
        { "cut.orvik", "<?xml version=\"1.0\"?>\r\n<ORVIK version=\"1\" presetName=\"x\"" },
    };

    for (const auto& [name, text] : files)
    {
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText (text));
        EXPECT_FALSE (processor.loadUserPreset (folder.getChildFile (name))) << name;
    }

    EXPECT_FALSE (processor.loadUserPreset (folder.getChildFile ("missing.orvik")));
    // Compared once after all four refusals, so a change made by any of them would show here.
    EXPECT_TRUE (processor.buildStateTree().isEquivalentTo (before));
    EXPECT_EQ (processor.getStateRevision(), revision);
}

} // namespace
} // namespace ov

// The program menu as built for a preset folder, and what its results ask for.
#include "TemporaryHome.h"

#include "plugin/OrvikProcessor.h"
#include "ui/browser/ProgramMenu.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
namespace browser = ui::browser;

/** One line per item, submenus indented under their name: "Techno >", "  Swing House #14 [x]". */
juce::StringArray menuLines (const juce::PopupMenu& menu, const juce::String& indent = {})
{
    juce::StringArray lines;

    // The iterator stays on one level, so submenus are followed by the recursive call below, two
    // spaces deeper each time.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // Written into the line, so an item that is disabled unexpectedly shows up as a difference
        // in the whole-menu comparison.
        const juce::String disabled = item.isEnabled ? "" : " (disabled)";

        if (item.isSeparator)
            lines.add (indent + "---");
        else if (item.subMenu != nullptr)
        {
            lines.add (indent + item.text + " >" + disabled);
            lines.addArray (menuLines (*item.subMenu, indent + "  "));
        }
        else
            lines.add (indent + item.text + " #" + juce::String (item.itemID) + (item.isTicked ? " [x]" : "") + disabled);
    }

    return lines;
}

// The factory part of the menu, where an item's ID is its program index plus 1. An ID that is not
// in the list ticks nothing.
juce::StringArray factoryLines (int tickedId)
{
    juce::StringArray lines { "Start >",
                              "  Orvik #1",
                              "  One Head #2",
                              "Canon >",
                              "  Mirror #3",
                              "  Canon in Halves #4",
                              "  Twelve Over Sixteen #5",
                              "Dub >",
                              "  Dub Chord Drift #6",
                              "  Deep Echo Steps #7",
                              "Generative >",
                              "  Pentatonic Rain #8",
                              "  Sparse Bells #9",
                              "  Glass Arp #10",
                              "Bass >",
                              "  Acid Walk #11",
                              "  Glide Bass #12",
                              "Techno >",
                              "  Hypnotic Sevens #13",
                              "  Swing House #14",
                              "  Harmonic Ladder #15" };

    // The '#' belongs to the match: looking for "1" alone would also tick #11, while "#1" fits
    // just the first program.
    for (auto& line : lines)
        if (line.endsWith ("#" + juce::String (tickedId)))
            line << " [x]";

    return lines;
}

class ProgramMenuTest : public ::testing::Test
{
protected:
    // Declared first and so destroyed last, after the temporary home.
    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;

    juce::File presets() const { return OrvikProcessor::getPresetsFolder(); }

    // An empty root element is enough, because these tests look at the listing, which goes by file
    // name, and never load the file.
    void addFile (const juce::String& name) const
    {
        presets().createDirectory();
        ASSERT_TRUE (presets().getChildFile (name).replaceWithText ("<ORVIK/>"));
    }

    // Lists the folder again on each call, so a test can change the files and compare once more.
    juce::StringArray menuForFolder (int currentProgram) const
    {
        return menuLines (browser::buildProgramMenu (currentProgram, ov::listUserPresets (presets())));
    }
};

TEST_F (ProgramMenuTest, WithoutPresetsTheCategoriesASeparatorSaveAsAndExportMidi)
{
    // The folder does not exist yet (nothing has been saved on this machine), and then it is empty.
    ASSERT_FALSE (presets().exists());
    // Program 13 has the ID 14. No "User" submenu is expected while there are no presets.
    auto expected = factoryLines (14);
    expected.addArray ({ "---", "Save as... #9000", "Export MIDI... #9001" });
    EXPECT_EQ (menuForFolder (13), expected);
    EXPECT_FALSE (presets().exists()) << "listing must not create the folder";

    // An empty folder has to give the same menu as a missing one.
    presets().createDirectory();
    EXPECT_EQ (menuForFolder (13), expected);
}

TEST_F (ProgramMenuTest, TheTickFollowsTheCurrentProgramAndNoProgramTicksNothing)
{
    // The first program, one from the middle and the last, ticked as #1, #5 and #15.
    for (const int program : { 0, 4, 14 })
    {
        auto expected = factoryLines (program + 1);
        expected.addArray ({ "---", "Save as... #9000", "Export MIDI... #9001" });
        EXPECT_EQ (menuForFolder (program), expected) << program;
    }

    // -1 is the index while a user preset is current.
    EXPECT_FALSE (menuForFolder (-1).joinIntoString ("\n").contains ("[x]"));
}

TEST_F (ProgramMenuTest, UserPresetsAreListedByDisplayNameInCaseBlindPathOrder)
{
    // The last three names do not end in the preset extension and must stay out of the menu. The
    // name that is nothing but the extension is listed.
    for (const auto* name : { "Banana.orvik", "apple.orvik", "x.ORVIK", "Mix 2.0.orvik", ".orvik", "Pad.orvik",
                              "Pad 2.orvik", "9 Nine.orvik", "10 Ten.orvik", "_under.orvik", "notes.txt",
                              "orvik", "backup.orvik.bak" })
        addFile (name);

    // Subfolders are not searched, and a folder is not taken for a preset even when its name ends
    // like one.
    presets().getChildFile ("Old").createDirectory();
    ASSERT_TRUE (presets().getChildFile ("Old/inside.orvik").replaceWithText ("<ORVIK/>"));
    presets().getChildFile ("folder.orvik").createDirectory();

    // User IDs start at 1000 and follow the listing, so an ID minus 1000 is the position in the
    // list the menu was built from.
    auto expected = factoryLines (1);
    expected.addArray ({ "User >",
                         "  .orvik #1000",       // '.' sorts before digits and letters
                         "  10 Ten #1001",       // text order, not number order
                         "  9 Nine #1002",
                         "  apple #1003",        // case ignored: apple before Banana
                         "  Banana #1004",
                         "  Mix 2.0 #1005",      // only the last dot starts the extension
                         "  Pad 2 #1006",        // ' ' sorts before '.', so "Pad 2" before "Pad"
                         "  Pad #1007",
                         "  x #1008",            // the extension in any case
                         "  _under #1009",       // '_' after the letters once they are upper case
                         "---",
                         "Save as... #9000", "Export MIDI... #9001" });
    EXPECT_EQ (menuForFolder (0), expected);
}

TEST_F (ProgramMenuTest, CategoriesComeInProgramTableOrder)
{
    // The rows that PanelBrowserTest reaches with the keyboard are counted in this order, so a
    // category moved or added here shifts them as well.
    EXPECT_EQ (browser::programCategories(), juce::StringArray ({ "Start", "Canon", "Dub", "Generative", "Bass", "Techno" }));
}

// The way back from item ID to action. It has to agree with the IDs buildProgramMenu gives out,
// which the tests above pin down.
TEST_F (ProgramMenuTest, ResultsAskForWhatTheirIdsMean)
{
    using Choice = browser::MenuChoice;
    struct Case { int result; Choice::Kind kind; int index; };
    // Factory IDs are the index plus 1, so 14 gives 13. User IDs are the index plus 1000, so 8999
    // gives 7999, the last one before "Save as..." at 9000. Zero is what a dismissed menu returns.
    // Choices that need no index carry -1.
    const Case cases[] {
        { 0, Choice::nothing, -1 },         { -5, Choice::nothing, -1 },
        { 1, Choice::factoryProgram, 0 },   { 14, Choice::factoryProgram, 13 }, { 15, Choice::factoryProgram, 14 },
        { 1000, Choice::userPreset, 0 },    { 1007, Choice::userPreset, 7 },    { 8999, Choice::userPreset, 7999 },
        { 9000, Choice::saveAs, -1 },        { 9001, Choice::exportMidi, -1 },
    };

    for (const auto& c : cases)
    {
        const auto choice = browser::readMenuResult (c.result);
        EXPECT_EQ (choice.kind, c.kind) << c.result;
        EXPECT_EQ (choice.index, c.index) << c.result;
    }
}
} // namespace
} // namespace ov::test

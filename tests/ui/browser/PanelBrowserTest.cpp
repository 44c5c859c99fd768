// The program menu and the save dialog on the real panel: opened by the tape, "Save as..." and SAVE,
// driven with the keyboard as a user would, on the X display; and "Export MIDI...", answered in place
// of the system's file dialog.
#include "PanelFixture.h"
#include "PatternByTheTool.h"

#include "programs/FactoryPrograms.h"
#include "programs/UserPresets.h"
#include "ui/browser/SavePresetDialog.h"
#include "ui/displays/SevenSeg.h"

namespace ov::test
{
namespace
{
namespace layout = ui::layout;
using ui::browser::SavePresetDialog;

/** Rows of the menu's top level as the keyboard reaches them: the categories, then "User". */
enum MenuRow { startRow, canonRow, dubRow, generativeRow, bassRow, technoRow, userRow };

/** What a user preset load or a failed one must leave alone. */
struct Snapshot
{
    // Counted from 0 in the program table, and -1 while the processor holds a user preset.
    int presetIndex, revision, editLayer;
    juce::String presetName;
    std::array<int, numSteps> degrees;
    // Normalised values in the processor's own parameter order, so two snapshots of the same
    // processor compare entry by entry.
    std::vector<float> parameters;

    // Floats are compared exactly on purpose: a parameter that was not written gives back the same
    // value, so even a rewrite with a rounding difference counts as a change.
    bool operator== (const Snapshot& o) const
    {
        return presetIndex == o.presetIndex && revision == o.revision && editLayer == o.editLayer
               && presetName == o.presetName && degrees == o.degrees && parameters == o.parameters;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Snapshot's namespace.
// Degrees and parameters are left out: when two printed snapshots look the same and still differ,
// the difference is in one of those.
void PrintTo (const Snapshot& s, std::ostream* os)
{
    *os << "program " << s.presetIndex << " \"" << s.presetName << "\" revision " << s.revision << " layer "
        << s.editLayer;
}

class PanelBrowserTest : public PanelFixture
{
protected:
    juce::File presets() const { return OrvikProcessor::getPresetsFolder(); }

    Snapshot snapshot() const
    {
        // Filled in the order the members are declared, so a member added to Snapshot has to be
        // added here at the same place.
        Snapshot s { processor.getPresetIndex(), processor.getStateRevision(), processor.getEditLayer(),
                     processor.getPresetName(), {}, {} };
        for (int i = 0; i < numSteps; ++i)
            s.degrees[(size_t) i] = degree (i);
        for (auto* p : processor.getParameters())
            s.parameters.push_back (p->getValue());
        return s;
    }

    /** Presses the tape; the menu it opens is the top modal component. */
    juce::Component* openMenu()
    {
        mouse.click (centreOf (layout::tape.bounds));
        return topModal();
    }

    // The window is looked up again for each key, because a submenu opened by the right key is a
    // modal window of its own and takes the keys that follow. A failed assertion here leaves this
    // helper, not the test that called it.
    static void press (int keyCode)
    {
        auto* window = topModal();
        ASSERT_NE (window, nullptr);
        window->keyPressed (juce::KeyPress (keyCode));
    }

    /** Picks an item of the open menu with the keyboard: the top-level row, then (when given) the
        row inside its submenu, then Return. */
    static void pick (int row, int subRow = -1)
    {
        // Nothing is highlighted in a fresh menu, so the first press lands on row 0 and row n
        // takes n + 1 presses: technoRow is 5 and takes six.
        for (int i = 0; i <= row; ++i)
            press (juce::KeyPress::downKey);

        if (subRow >= 0)
        {
            press (juce::KeyPress::rightKey); // opens the submenu on its first row
            // Here row 0 is highlighted already, so the count is subRow itself and not one more:
            // pick (technoRow, 1) presses down once inside the submenu.
            for (int i = 0; i < subRow; ++i)
                press (juce::KeyPress::downKey);
        }

        // The menu's result is delivered later through the message loop, so callers have to
        // dispatch before they look for its effect.
        press (juce::KeyPress::returnKey);
    }

    // Counts from the end of the menu, where "Save as..." stands just before "Export MIDI...".
    // That holds whether or not there is a "User" row further up.
    static void pickSaveAs()
    {
        press (juce::KeyPress::upKey); // from nothing highlighted, up goes to the last item
        press (juce::KeyPress::upKey);
        press (juce::KeyPress::returnKey);
    }

    // One step up from nothing highlighted is the last item, which is the export.
    static void pickExportMidi()
    {
        press (juce::KeyPress::upKey);
        press (juce::KeyPress::returnKey);
    }

    /** Answers "Export MIDI..." in place of the file dialog: keeps what it was asked and its answer. */
    struct ExportQuestion
    {
        // Empty until the panel has asked, which is what a test waits for.
        std::vector<juce::File> suggested;
        // Kept instead of being called on the spot, so a test can choose when to answer, even
        // after the editor has gone. Null until the panel has asked.
        std::function<void (const juce::File&)> answer;
    };

    // The panel's chooser holds a reference to question, so question has to live for as long as an
    // export can still be asked for. Call this before the menu item is picked.
    void answerExportsHere (ExportQuestion& question)
    {
        panel().setExportTargetChooser ([&question] (const juce::File& suggested, std::function<void (const juce::File&)> answer)
                                        {
                                            question.suggested.push_back (suggested);
                                            question.answer = std::move (answer);
                                        });
    }

    // Null when nothing is modal and also when the top modal component is something else, such as
    // the open menu.
    static SavePresetDialog* openDialog() { return dynamic_cast<SavePresetDialog*> (topModal()); }

    /** Types into the dialog's name field (replacing what is there) and presses a key in the
        dialog's window, the way the desktop delivers it to the focused field. */
    static void typeAndPress (SavePresetDialog& dialog, const juce::String& text, int keyCode)
    {
        dialog.getTextEditor (SavePresetDialog::nameField)->setText (text);
        ASSERT_NE (dialog.getPeer(), nullptr);
        dialog.getPeer()->handleKeyPress (juce::KeyPress (keyCode));
    }

    // Counts across the whole application, so it holds only after the menu, its submenu and any
    // dialog have all left.
    static bool noModals() { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }

    // Saving needs the program applied first, so the processor is left changed. Tests apply
    // another program afterwards, so that a later load of the preset can be seen.
    void savePresetFile (const juce::String& name, int program)
    {
        processor.applyPreset (program);
        ASSERT_TRUE (processor.saveUserPreset (name));
    }
};

TEST_F (PanelBrowserTest, TheTapeOpensTheMenuAtTheTapeAndAProgramPickedThereLoadsWithoutAMessage)
{
    // Taken before the menu opens, to show later that a successful load leaves the message line as
    // it was.
    const auto message = messageLine();
    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr);
    EXPECT_TRUE (menu->isOnDesktop());
    EXPECT_EQ (openDialog(), nullptr);

    // It opens at the tape: beside or below it on the screen.
    const auto tapeOnScreen = find<ui::TapeLabel> ("tape").getScreenBounds();
    EXPECT_LT (std::abs (menu->getScreenX() - tapeOnScreen.getX()), 5) << menu->getScreenBounds().toString();
    EXPECT_NEAR (menu->getScreenY(), tapeOnScreen.getBottom(), 5) << menu->getScreenBounds().toString();

    // Techno begins at index 12 with Hypnotic Sevens, so its second row is index 13, Swing House.
    pick (technoRow, 1);
    ASSERT_TRUE (dispatchUntil ([&] { return processor.getPresetIndex() == 13; }));
    EXPECT_EQ (processor.getPresetName(), "Swing House");
    EXPECT_EQ (messageLine(), message);

    // The processor has the new program already; the tape and the number display are checked after
    // a tick has passed it on to them.
    tick();
    EXPECT_EQ (find<ui::TapeLabel> ("tape").text, "Swing House");
    // The display counts from 1, so index 13 reads 14.
    EXPECT_EQ (find<ui::SevenSeg> ("program").getValue(), 14);
}

TEST_F (PanelBrowserTest, DismissingTheMenuChangesNothing)
{
    const auto before = snapshot();
    openMenu();
    press (juce::KeyPress::escapeKey);
    ASSERT_TRUE (dispatchUntil (noModals));
    // The menu has gone by now, but a callback still in the queue could change something, so it
    // gets time to run before the comparison.
    dispatchFor (50);
    EXPECT_EQ (snapshot(), before);
}

TEST_F (PanelBrowserTest, AUserPresetPickedInTheMenuLoadsUnderItsFileName)
{
    savePresetFile ("Night Drive", 9);
    // The renaming makes the file name differ from the name the preset was saved under, so "Late
    // Drive" can only come from the file.
    ASSERT_TRUE (presets().getChildFile ("Night Drive.orvik").moveFileTo (presets().getChildFile ("Late Drive.orvik")));
    // Moves the processor away from program 9, so that the scale checked below has to come from
    // the loaded preset.
    processor.applyPreset (2);

    openMenu();
    pick (userRow, 0);
    ASSERT_TRUE (dispatchUntil ([&] { return processor.getPresetName() == "Late Drive"; }));
    // A user preset has no place in the program table, so there is no index, and the number
    // display goes blank below.
    EXPECT_EQ (processor.getPresetIndex(), -1);
    // Guards the test's own assumption: the scale expected below belongs to Glass Arp and would
    // mean nothing if program 9 were another one.
    EXPECT_EQ (ov::programs::name (9), "Glass Arp");
    EXPECT_EQ (juce::roundToInt (param ("scale").convertFrom0to1 (param ("scale").getValue())), 4); // Glass Arp's Lydian

    tick();
    EXPECT_EQ (find<ui::TapeLabel> ("tape").text, "Late Drive");
    EXPECT_TRUE (find<ui::SevenSeg> ("program").isBlank());
}

TEST_F (PanelBrowserTest, APresetThatCannotBeLoadedAnyMoreChangesNothingAndSaysSo)
{
    struct Case
    {
        const char* what;
        // Runs while the menu is open, on the file the menu has already listed.
        std::function<void (const juce::File&)> spoil;
    };

    // The cases go from no file at all, through text that is not a whole preset and XML with the
    // wrong root, to a path that exists but is not a file.
    const Case cases[] {
        { "deleted", [] (const juce::File& f) { f.deleteFile(); } },
        { "not XML", [] (const juce::File& f) { f.replaceWithText ("no preset here"); } },
        { "cut short", [] (const juce::File& f) { f.replaceWithText (f.loadFileAsString().substring (0, 200)); } },
        { "another root", [] (const juce::File& f) { f.replaceWithText ("<PARAMS/>"); } },
        { "now a folder", [] (const juce::File& f) { f.deleteFile(); f.createDirectory(); } },
    };

    for (const auto& c : cases)
    {
        // Each round starts with an empty folder, so "Fragile" is the first user row. The round
        // that puts a folder in the file's place would otherwise leave it in the way.
        presets().deleteRecursively();
        savePresetFile ("Fragile", 4);
        processor.applyPreset (7);
        // Gives an earlier message time to go. Each case expects the same text, and the wait below
        // would otherwise succeed on the one left by the round before.
        tickAfter (5000);
        const auto before = snapshot();

        openMenu();
        // Spoiled only after the menu has been built. A file deleted earlier would not be listed,
        // and the failing load would never be reached.
        c.spoil (presets().getChildFile ("Fragile.orvik"));
        pick (userRow, 0);

        ASSERT_TRUE (dispatchUntil ([&] { return messageLine() == "COULD NOT LOAD PRESET"; })) << c.what;
        EXPECT_EQ (snapshot(), before) << c.what;
        tick();
        // Pentatonic Rain is program 7, applied before the menu was opened, so the tape has not
        // taken the name of the preset that failed.
        EXPECT_EQ (find<ui::TapeLabel> ("tape").text, "Pentatonic Rain") << c.what;
    }
}

TEST_F (PanelBrowserTest, TheOpenMenuKeepsTheListingItWasBuiltWith)
{
    savePresetFile ("Bravo", 3);
    processor.applyPreset (0);

    openMenu();
    savePresetFile ("Alpha", 5); // sorts first, but the open menu does not know it
    // Puts a factory name back, so the wait below can only end when the picked preset has loaded.
    processor.applyPreset (0);
    pick (userRow, 0);
    ASSERT_TRUE (dispatchUntil ([&] { return processor.getPresetName() == "Bravo"; }));

    // A new menu reads the folder again. "Alpha" now comes before "Bravo", so the same row gives
    // the other preset.
    openMenu();
    pick (userRow, 0);
    ASSERT_TRUE (dispatchUntil ([&] { return processor.getPresetName() == "Alpha"; }));
}

TEST_F (PanelBrowserTest, SaveAsAndTheSaveKeyOpenTheSameDialogHoldingTheCurrentName)
{
    processor.applyPreset (13);

    openMenu();
    pickSaveAs();
    // The dialog appears only once the menu's result has been delivered, hence the wait. The SAVE
    // key further down opens it within the click.
    ASSERT_TRUE (dispatchUntil ([] { return openDialog() != nullptr; }));
    auto* fromMenu = openDialog();
    EXPECT_EQ (fromMenu->getName(), "Save preset");
    EXPECT_EQ (fromMenu->getTypedName(), "Swing House");
    EXPECT_TRUE (fromMenu->isOnDesktop());
    EXPECT_TRUE (fromMenu->getTextEditor (SavePresetDialog::nameField)->hasKeyboardFocus (false));

    // Return alone saves under the name it already holds.
    fromMenu->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    // The dialog deletes itself after this, so fromMenu must not be used any more.
    ASSERT_TRUE (dispatchUntil ([&] { return messageLine() == "PRESET SAVED"; }));
    EXPECT_TRUE (presets().getChildFile ("Swing House.orvik").existsAsFile());
    EXPECT_TRUE (dispatchUntil (noModals)) << "the dialog deletes itself";

    processor.applyPreset (5);
    mouse.click (centreOf (layout::keys[layout::saveKey].bounds));
    // A different program is current now, so the name shows that the dialog is filled in anew each
    // time it opens.
    auto* fromKey = openDialog();
    ASSERT_NE (fromKey, nullptr);
    EXPECT_EQ (fromKey->getTypedName(), "Dub Chord Drift");
}

TEST_F (PanelBrowserTest, TheDialogSavesGoodNamesAndSaysWhenItCannot)
{
    struct Case
    {
        const char* typed;
        const char* message;
        const char* file;     // empty: nothing written
        const char* tape;     // what the tape shows a tick later
    };

    const Case cases[] {
        { "  Night Drive  ", "PRESET SAVED", "Night Drive.orvik", "Night Drive" },
        { "a/b:c?", "PRESET SAVED", "abc.orvik", "abc" },
        { "??", "COULD NOT SAVE PRESET", "", "Acid Walk" },
        { "", "COULD NOT SAVE PRESET", "", "Acid Walk" },
    };

    for (const auto& c : cases)
    {
        // With the folder gone, the files counted below can only come from this case.
        presets().deleteRecursively();
        processor.applyPreset (10);
        // Neighbouring cases expect the same message, so the last one has to leave the line before
        // the next is waited for.
        tickAfter (5000);

        mouse.click (centreOf (layout::keys[layout::saveKey].bounds));
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr) << c.typed;
        typeAndPress (*dialog, c.typed, juce::KeyPress::returnKey);

        ASSERT_TRUE (dispatchUntil ([&] { return messageLine() == c.message; })) << c.typed << ": " << messageLine();
        tick();
        EXPECT_EQ (find<ui::TapeLabel> ("tape").text, c.tape) << c.typed;

        // Matches any file name and not just presets, so a temporary file left behind by the save
        // would be counted too.
        const auto written = presets().findChildFiles (juce::File::findFiles, false, "*");
        if (juce::String (c.file).isEmpty())
        {
            EXPECT_TRUE (written.isEmpty()) << c.typed;
            // A failed save leaves the factory program current.
            EXPECT_EQ (processor.getPresetIndex(), 10) << c.typed;
        }
        else
        {
            ASSERT_EQ (written.size(), 1) << c.typed;
            EXPECT_EQ (written[0].getFileName(), c.file);
            // A successful save makes the new file the current preset, so the program index goes
            // and its number with it.
            EXPECT_EQ (processor.getPresetIndex(), -1) << c.typed;
            EXPECT_TRUE (find<ui::SevenSeg> ("program").isBlank());
        }

        // The dialog of this round has to be gone before the next click, or openDialog() could
        // return the old one.
        ASSERT_TRUE (dispatchUntil (noModals));
    }
}

TEST_F (PanelBrowserTest, AFolderThatCannotBeMadeGivesTheFailureMessage)
{
    // With a regular file in that place, no folder can be created below it.
    ASSERT_TRUE (home.documents().replaceWithText ("a file where the Documents folder should be"));

    mouse.click (centreOf (layout::keys[layout::saveKey].bounds));
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    typeAndPress (*dialog, "Anything", juce::KeyPress::returnKey);
    ASSERT_TRUE (dispatchUntil ([&] { return messageLine() == "COULD NOT SAVE PRESET"; }));
    EXPECT_EQ (processor.getPresetIndex(), 0);
}

TEST_F (PanelBrowserTest, SavingOverAPresetReplacesItThroughTheSafeWrite)
{
    savePresetFile ("Keeper", 3);
    const auto file = presets().getChildFile ("Keeper.orvik");
    // Kept to show that the second save really replaced the content and did not just leave the old
    // file standing.
    const auto firstText = file.loadFileAsString();

    processor.applyPreset (12);
    mouse.click (centreOf (layout::keys[layout::saveKey].bounds));
    typeAndPress (*openDialog(), "Keeper", juce::KeyPress::returnKey);
    ASSERT_TRUE (dispatchUntil ([&] { return messageLine() == "PRESET SAVED"; }));

    EXPECT_EQ (presets().findChildFiles (juce::File::findFiles, false, "*").size(), 1) << "no temporary file left";
    EXPECT_NE (file.loadFileAsString(), firstText);
    // Read back through the program's own reader: the replaced file still parses, has the expected
    // root and holds its parameters.
    EXPECT_EQ (ov::readPresetFile (file, "ORVIK").getChildWithName ("PARAMS").isValid(), true);

    // The new content is program 12's: loading it back gives its seven-step length.
    processor.applyPreset (0);
    // Program 0 was applied just before, so the step count checked next has to come from the file
    // and not from what the processor still held.
    ASSERT_TRUE (processor.loadUserPreset (file));
    EXPECT_EQ (juce::roundToInt (param ("steps").convertFrom0to1 (param ("steps").getValue())), 7);
}

TEST_F (PanelBrowserTest, EscapeAndCancelCloseTheDialogWithoutSavingOrAMessage)
{
    for (const auto useEscape : { true, false })
    {
        // Lets a message still showing run out first. If it vanished while the dialog was open,
        // that would look like a change made by the dialog.
        tickAfter (5000);
        const auto message = messageLine();
        mouse.click (centreOf (layout::keys[layout::saveKey].bounds));
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr);

        if (useEscape)
            typeAndPress (*dialog, "Not This", juce::KeyPress::escapeKey);
        else
        {
            dialog->getTextEditor (SavePresetDialog::nameField)->setText ("Not This");
            // Looked up by component ID first and then by button text; a match by text replaces
            // the one found by ID.
            auto* cancel = dynamic_cast<juce::Button*> (dialog->findChildWithID ("Cancel"));
            for (auto* child : dialog->getChildren())
                if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == "Cancel")
                    cancel = button;
            ASSERT_NE (cancel, nullptr);
            // The click is posted to the message loop and not carried out here, so the wait below
            // is needed in this branch too.
            cancel->triggerClick();
        }

        ASSERT_TRUE (dispatchUntil (noModals)) << useEscape;
        dispatchFor (50);
        // Not even the folder may appear. The second round depends on the first one having left
        // nothing behind.
        EXPECT_FALSE (presets().exists()) << useEscape;
        EXPECT_EQ (messageLine(), message) << useEscape;
        EXPECT_EQ (processor.getPresetName(), "Orvik");
    }
}

TEST_F (PanelBrowserTest, AMenuCompletedAfterTheEditorClosedDoesNothing)
{
    // Gives the menu its "User" row, which the second case picks from.
    savePresetFile ("Left Behind", 6);
    processor.applyPreset (0);
    const auto before = snapshot();

    // A negative row stands for "Save as...", which is reached from the end of the menu.
    struct Case { int row, subRow; };
    for (const auto c : { Case { technoRow, 1 }, Case { userRow, 0 }, Case { -1, -1 } })
    {
        // Each round destroys its editor, so each needs a new one, with a mouse built on that
        // editor.
        editor = std::make_unique<OrvikEditor> (processor);
        editor->setVisible (true);
        PanelMouse (*editor).click (centreOf (layout::tape.bounds));
        ASSERT_NE (topModal(), nullptr);
        // Destroys the editor while its menu is still open. The menu stays modal, and its result
        // arrives when there is no panel left to act on it.
        editor.reset();

        if (c.row < 0)
            pickSaveAs();
        else
            pick (c.row, c.subRow);

        ASSERT_TRUE (dispatchUntil (noModals));
        dispatchFor (50);
        // Either pick would have changed the program name, so an equal snapshot shows that the
        // load was dropped.
        EXPECT_EQ (snapshot(), before) << c.row;
        EXPECT_EQ (openDialog(), nullptr);
    }
}

TEST_F (PanelBrowserTest, ADialogCompletedAfterTheEditorClosedSavesNothingAndGoesAway)
{
    mouse.click (centreOf (layout::keys[layout::saveKey].bounds));
    // Becomes null when the dialog is deleted, which is how the test sees it go; a plain pointer
    // would dangle.
    juce::Component::SafePointer<SavePresetDialog> dialog (openDialog());
    ASSERT_NE (dialog, nullptr);

    editor.reset();
    ASSERT_NE (dialog, nullptr) << "the dialog stays until it is dismissed";
    typeAndPress (*dialog, "Too Late", juce::KeyPress::returnKey);

    ASSERT_TRUE (dispatchUntil ([&] { return dialog == nullptr; })) << "it deletes itself";
    dispatchFor (50);
    EXPECT_FALSE (presets().exists());
    EXPECT_EQ (processor.getPresetName(), "Orvik");
    EXPECT_EQ (processor.getPresetIndex(), 0);
}
TEST_F (PanelBrowserTest, ExportMidiAsksWhereFromTheProgramsNameAndWritesWhatTheToolWrites)
{
    processor.applyPreset (7);
    // The same report goes to the reference rendering below, so both files are made for the same
    // host values.
    const HostReport host { 101.0, 3, 4 };
    playUnderHost (processor, host);

    ExportQuestion question;
    answerExportsHere (question);
    openMenu();
    pickExportMidi();
    ASSERT_TRUE (dispatchUntil ([&] { return ! question.suggested.empty(); }));
    // The suggestion is made from the program's name and the Documents folder.
    EXPECT_EQ (question.suggested[0], home.documents().getChildFile ("Pentatonic Rain.mid"));

    // Differs from the suggestion in both folder and name, so the file can only land here if the
    // answer is what counts.
    const auto target = home.folder().getChildFile ("Rain for the DAW.mid");
    question.answer (target);
    // The export runs inside the answer, so the message is there without any dispatching.
    EXPECT_EQ (messageLine(), "MIDI EXPORTED");

    const auto reference = renderedByTheTool (processor, home.folder(), host, 4);
    // Two empty results would also compare equal, so the reference has to have some content first.
    EXPECT_GT (reference.getSize(), 100u);
    EXPECT_TRUE (bytesOf (target) == reference);
}

TEST_F (PanelBrowserTest, AnExportThatCannotBeWrittenSaysSoAndACancelledOneSaysNothing)
{
    const auto blocker = home.folder().getChildFile ("not-a-folder");
    ASSERT_TRUE (blocker.replaceWithText ("a regular file"));

    // The first target's parent is a regular file and the second's does not exist, so the export
    // is expected not to create missing folders. The last answer is an empty file, as from a
    // dialog that was cancelled.
    const struct
    {
        juce::File target;
        const char* message; // empty: the message line stays as it was
    } cases[] = {
        { blocker.getChildFile ("Orvik.mid"), "COULD NOT EXPORT MIDI" },
        { home.folder().getChildFile ("missing/Orvik.mid"), "COULD NOT EXPORT MIDI" },
        { juce::File(), "" },
    };

    for (const auto& c : cases)
    {
        // The first two cases expect the same text, so the line has to be clear of the earlier
        // message before it is read.
        tickAfter (5000);
        const auto before = messageLine();
        // New in each round, so answer is null again and the wait below cannot end on the previous
        // round's question.
        ExportQuestion question;
        answerExportsHere (question);
        openMenu();
        pickExportMidi();
        ASSERT_TRUE (dispatchUntil ([&] { return question.answer != nullptr; }));

        question.answer (c.target);
        EXPECT_EQ (messageLine(), juce::String (c.message).isEmpty() ? before : juce::String (c.message)) << c.target.getFullPathName();
        EXPECT_FALSE (c.target.exists());
    }
    // Hidden folders are the libraries' caches (fonts), made when the panel opened.
    EXPECT_EQ (home.folder().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1)
        << "only the blocker";
}

TEST_F (PanelBrowserTest, AnExportAnsweredAfterTheEditorClosedWritesNothing)
{
    // Owned by the test and not by the panel, so the answer can still be called once the editor
    // has been destroyed.
    ExportQuestion question;
    answerExportsHere (question);
    openMenu();
    pickExportMidi();
    ASSERT_TRUE (dispatchUntil ([&] { return question.answer != nullptr; }));

    // From here on the answer belongs to a panel that no longer exists; calling it must neither
    // crash nor write.
    editor.reset();
    const auto target = home.folder().getChildFile ("Too Late.mid");
    question.answer (target);
    EXPECT_FALSE (target.exists());
}
} // namespace
} // namespace ov::test

// The panel size the musician picks from the panel itself: a right-click on the bare face offers it,
// the editor asks the host for it, and the editors opened later start at it. The fixture's home
// folder is empty and its own, so the settings file is never the user's.
#include "PanelFixture.h"

#include "ui/zoom/PreferredZoom.h"

namespace ov::test
{
namespace
{
namespace layout = ui::layout;

juce::Rectangle<int> sizeAt (double scale)
{
    return { juce::roundToInt (1360 * scale), juce::roundToInt (920 * scale) };
}

/** The size an editor opens at when nothing is remembered: the main display's rule. */
juce::Rectangle<int> displayRuleSize()
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    return sizeAt (OrvikEditor::initialScaleFor (display != nullptr ? std::optional (display->userArea) : std::nullopt));
}

/** The size an editor opens at with `scale` remembered: as remembered, unless its window (with 40 x 110
    for the host's frame) would not fit the main display, then the largest that does, at least 60 %. */
juce::Rectangle<int> rememberedSizeOnThisDisplay (double scale)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (display == nullptr)
        return sizeAt (scale);
    const auto fits = juce::jmin ((display->userArea.getWidth() - 40) / 1360.0, (display->userArea.getHeight() - 110) / 920.0);
    return sizeAt (juce::jlimit (0.6, scale, fits));
}

juce::Rectangle<int> openingSize()
{
    OrvikProcessor another;
    OrvikEditor editor (another);
    return editor.getLocalBounds();
}

class EditorZoomTest : public PanelFixture
{
protected:
    static constexpr juce::Point<float> bareFace { 12.0f, 12.0f };

    juce::File settings() const { return ui::zoom::settingsFile(); }

    void rightClick (juce::Point<float> at) { mouse.click (at, juce::ModifierKeys::rightButtonModifier); }

    /** Picks the nth size of the open menu (0 = 60%) with the keyboard. */
    static void pickSize (int index)
    {
        for (int i = 0; i <= index; ++i)
            press (juce::KeyPress::downKey);
        press (juce::KeyPress::returnKey);
    }

    static void press (int keyCode)
    {
        auto* window = topModal();
        ASSERT_NE (window, nullptr);
        window->keyPressed (juce::KeyPress (keyCode));
    }
};

TEST_F (EditorZoomTest, TheSettingsFileLiesBesideThePresetsFolderInTheUsersDocuments)
{
    EXPECT_EQ (settings(), home.documents().getChildFile ("Quillmoss/Orvik/Settings.xml"));
    EXPECT_EQ (settings().getParentDirectory(), OrvikProcessor::getPresetsFolder().getParentDirectory());
}

TEST_F (EditorZoomTest, ARightClickOnTheBareFaceOffersTheSizesAndThePickResizesTheEditorAndIsRemembered)
{
    ASSERT_EQ (mouse.componentAt (bareFace), &panel()) << "the point is on the bare face";
    ASSERT_EQ (editor->getLocalBounds(), displayRuleSize());
    EXPECT_FALSE (settings().exists()) << "nothing is written before the musician picks a size";

    rightClick (bareFace);
    auto* menu = topModal();
    ASSERT_NE (menu, nullptr);
    EXPECT_TRUE (menu->isOnDesktop());

    pickSize (1); // 75%
    ASSERT_TRUE (dispatchUntil ([&] { return editor->getWidth() == 1020; }));
    EXPECT_EQ (editor->getLocalBounds(), sizeAt (0.75));
    EXPECT_DOUBLE_EQ (OrvikEditor::panelScaleFor (editor->getWidth(), editor->getHeight()), 0.75);

    EXPECT_EQ (ui::zoom::readPreferredZoom (settings()), 0.75);
    EXPECT_EQ (openingSize(), sizeAt (0.75)) << "the next editor opens at the size picked";

    rightClick (bareFace);
    ASSERT_NE (topModal(), nullptr);
    pickSize (2); // 100%
    ASSERT_TRUE (dispatchUntil ([&] { return editor->getWidth() == 1360; }));
    EXPECT_EQ (openingSize(), sizeAt (1.0));
}

// Under xvfb-run the display is 1920 x 1080: 125 % and 150 % would run off it, with the host's frame.
TEST_F (EditorZoomTest, TheMenuOffersOnlyTheSizesWhoseWindowFitsTheDisplayTheEditorIsOn)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    std::vector<bool> offered;
    const auto menu = editor->createZoomMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (! it.getItem().isSectionHeader)
            offered.push_back (it.getItem().isEnabled);

    if (display == nullptr)
        EXPECT_EQ (offered, std::vector<bool> (5, true)) << "no display: every size";
    else if (display->userArea.getWidth() == 1920 && display->userArea.getHeight() == 1080)
        EXPECT_EQ (offered, (std::vector<bool> { true, true, true, false, false }));
    else
        GTEST_SKIP() << "a display of " << display->userArea.toString();

    // A size that does not fit cannot be picked from the keyboard either: the last size offered is 100%.
    rightClick (bareFace);
    ASSERT_NE (topModal(), nullptr);
    press (juce::KeyPress::upKey);
    press (juce::KeyPress::returnKey);
    ASSERT_TRUE (dispatchUntil ([&] { return topModal() == nullptr; }));
    dispatchFor (50);
    EXPECT_EQ (ui::zoom::readPreferredZoom (settings()), display != nullptr ? 1.0 : 1.5);
}

// When the host keeps its window after a pick, the panel goes on filling it and says what became of
// the pick; the size menu ticks what is shown.
TEST_F (EditorZoomTest, AfterAPickTheHostDidNotFollowTheMenuTicksWhatIsShown)
{
    editor->applyZoom (0.75);
    editor->setSize (1360, 920); // the host puts its window's size back
    const auto menu = editor->createZoomMenu();
    juce::StringArray ticked;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().isTicked)
            ticked.add (it.getItem().text);
    EXPECT_EQ (ticked, juce::StringArray ("100%"));
    EXPECT_EQ (OrvikEditor::hostKeptItsWindowMessage (0.75), "HOST KEEPS ITS WINDOW  75% REMEMBERED");
    EXPECT_EQ (ui::zoom::readPreferredZoom (settings()), 0.75) << "for the editors opened later";
}

// A size remembered from a larger display opens as large as this one allows (never below 60 %).
TEST_F (EditorZoomTest, ARememberedSizeTooLargeForTheDisplayOpensAtTheLargestThatFits)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (display == nullptr || display->userArea.getWidth() != 1920 || display->userArea.getHeight() != 1080)
        GTEST_SKIP() << "needs the 1920 x 1080 display of xvfb-run";

    ASSERT_TRUE (ui::zoom::writePreferredZoom (settings(), 1.5));
    EXPECT_EQ (openingSize(), sizeAt ((1080.0 - 110.0) / 920.0)) << "the height decides: 1434 x 970";
    EXPECT_EQ (ui::zoom::readPreferredZoom (settings()), 1.5) << "the pick stays for a larger display";

    ASSERT_TRUE (ui::zoom::writePreferredZoom (settings(), 0.75));
    EXPECT_EQ (openingSize(), sizeAt (0.75));
}

TEST_F (EditorZoomTest, ALeftClickOnTheFaceOrARightClickOnAControlOffersNoSizes)
{
    mouse.click (bareFace);
    dispatchFor (50);
    EXPECT_EQ (topModal(), nullptr);

    const auto gateKnob = panel().findChildWithID ("gate")->getBounds().toFloat().getCentre();
    ASSERT_NE (mouse.componentAt (gateKnob), &panel());
    rightClick (gateKnob);
    dispatchFor (50);
    EXPECT_EQ (topModal(), nullptr);
    EXPECT_FALSE (settings().exists());
}

TEST_F (EditorZoomTest, TheSurroundOffersTheSizesToo)
{
    editor->setSize (1600, 1000); // the panel is centred, with surround left and right
    MouseDriver onSurround (*editor);
    onSurround.press (5.0f, 500.0f, juce::ModifierKeys::rightButtonModifier);
    onSurround.release();
    ASSERT_NE (topModal(), nullptr);
    pickSize (2); // 100%
    ASSERT_TRUE (dispatchUntil ([&] { return editor->getWidth() == 1360; }));
    EXPECT_EQ (ui::zoom::readPreferredZoom (settings()), 1.0);
}

TEST_F (EditorZoomTest, AMissingOrDamagedSettingsFileLeavesTheDisplayRule)
{
    const auto bigButWellFormed = "<ORVIK_SETTINGS zoom=\"1.25\"/>" + juce::String::repeatedString (" ", 70000);
    const struct
    {
        const char* what;
        std::optional<juce::String> content; // nothing: no file at all
        std::optional<double> remembered;
    } cases[] = {
        { "missing", std::nullopt, std::nullopt },
        { "empty", "", std::nullopt },
        { "not XML", "zoom=1.25", std::nullopt },
        { "cut off", "<ORVIK_SETTINGS zoom=\"1.25\"", std::nullopt },
        { "another document", "<PRESET zoom=\"1.25\"/>", std::nullopt },
        { "no zoom", "<ORVIK_SETTINGS/>", std::nullopt },
        { "not a number", "<ORVIK_SETTINGS zoom=\"big\"/>", std::nullopt },
        { "trailing text", "<ORVIK_SETTINGS zoom=\"1.25x\"/>", std::nullopt },
        { "empty value", "<ORVIK_SETTINGS zoom=\"\"/>", std::nullopt },
        { "not a finite number", "<ORVIK_SETTINGS zoom=\"nan\"/>", std::nullopt },
        { "too small", "<ORVIK_SETTINGS zoom=\"0.59\"/>", std::nullopt },
        { "too large", "<ORVIK_SETTINGS zoom=\"9\"/>", std::nullopt },
        { "too long to be ours", bigButWellFormed, std::nullopt },
        // The same reader takes what is intact, so the cases above fail for their damage alone.
        { "intact", "<ORVIK_SETTINGS zoom=\"1.25\"/>", 1.25 },
        { "intact, smallest", "<?xml version=\"1.0\"?>\n<ORVIK_SETTINGS zoom=\" 0.6 \"/>", 0.6 },
        { "intact, largest, other settings beside it", "<ORVIK_SETTINGS theme=\"dark\" zoom=\"1.5\"/>", 1.5 },
    };

    for (const auto& c : cases)
    {
        settings().deleteFile();
        if (c.content.has_value())
        {
            ASSERT_TRUE (settings().getParentDirectory().createDirectory());
            ASSERT_TRUE (settings().replaceWithText (*c.content)) << c.what;
        }

        EXPECT_EQ (ui::zoom::readPreferredZoom (settings()), c.remembered) << c.what;
        EXPECT_EQ (openingSize(), c.remembered.has_value() ? rememberedSizeOnThisDisplay (*c.remembered) : displayRuleSize()) << c.what;
    }

    // A folder where the file should be is no settings file either.
    settings().deleteFile();
    ASSERT_TRUE (settings().createDirectory());
    EXPECT_FALSE (ui::zoom::readPreferredZoom (settings()).has_value());
    EXPECT_EQ (openingSize(), displayRuleSize());
}

TEST_F (EditorZoomTest, PickingASizeKeepsTheFilesOtherSettingsAndAFileThatCannotBeWrittenOnlyCostsTheMemory)
{
    ASSERT_TRUE (settings().getParentDirectory().createDirectory());
    ASSERT_TRUE (settings().replaceWithText ("<ORVIK_SETTINGS theme=\"dark\" zoom=\"1.0\"/>"));
    editor->applyZoom (1.25);
    EXPECT_EQ (ui::zoom::readPreferredZoom (settings()), 1.25);
    const auto kept = juce::parseXML (settings());
    ASSERT_NE (kept, nullptr);
    EXPECT_EQ (kept->getStringAttribute ("theme"), "dark");

    // Documents is a plain file here: the folder cannot be made, the editor still takes the size.
    settings().getParentDirectory().getParentDirectory().getParentDirectory().deleteRecursively();
    ASSERT_TRUE (home.documents().replaceWithText ("not a folder"));
    EXPECT_FALSE (ui::zoom::writePreferredZoom (settings(), 0.6));
    editor->applyZoom (0.6);
    EXPECT_EQ (editor->getLocalBounds(), sizeAt (0.6));
    EXPECT_EQ (openingSize(), displayRuleSize());
}
} // namespace
} // namespace ov::test

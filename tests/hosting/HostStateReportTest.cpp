// What a host hears when the front panel is used: the plug-in is loaded from the built bundle, another
// thread plays blocks (the LV2 tells its state change in a block), the editor is on the desktop, and
// the X server's own pointer and keyboard (XTest) press the panel's controls in the plug-in's window.
// Every edit must reach the hosted instance as a change of state that no parameter shows (VST3: the
// component's setDirty; LV2: state:StateChanged), and change the state the host would save; playing
// with the editor open and the pointer merely passing over it must report nothing. Runs under an X
// server (xvfb-run).
#include "HostedPanel.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace ov::hosting;
namespace layout = ov::ui::layout;

// Far more than an edit needs to be reported (the first change at once, the LV2's in the next block),
// so a loaded machine cannot miss it; the waits end as soon as the report is there.
constexpr double reportTimeoutMs = 3000.0;

// Longer than the plug-in's gathering interval for reports (250 ms) and its last timer tick after it.
constexpr double quietBeforeEditMs = 600.0;

// Counts the hosted instance's reports of a change of state that no parameter shows. They arrive on
// the message thread (VST3) or the audio thread (LV2).
class StateReportCounter final : public juce::AudioProcessorListener
{
public:
    int count() const { return reports.load(); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.nonParameterStateChanged)
            ++reports;
    }

private:
    std::atomic<int> reports { 0 };
};

class HostEditorReports : public ::testing::TestWithParam<Format>,
                          protected HostedPanel
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE (open (GetParam(), &reports)); }
    void TearDown() override { close(); }

    void moveTo (juce::Point<float> design) { pointer->moveTo (design); }
    void drag (const std::vector<juce::Point<float>>& path) { pointer->drag (path); }
    void click (juce::Point<float> design) { pointer->click (design); }
    void typeChord (std::initializer_list<unsigned long> keys) { pointer->typeChord (keys); }

    // Lets the plug-in's gathering interval run out: returns once no report has arrived for a while.
    void letReportsSettle()
    {
        auto lastCount = reports.count();
        auto lastChange = now();
        const auto giveUp = lastChange + 10.0 * reportTimeoutMs;
        while (now() - lastChange < quietBeforeEditMs && now() < giveUp)
        {
            runMessageLoop (20);
            if (reports.count() != lastCount)
            {
                lastCount = reports.count();
                lastChange = now();
            }
        }
    }

    // Makes an edit after a quiet interval and checks that the host heard of it and the state the
    // host saves changed. Returns the state from before the edit.
    juce::MemoryBlock checkEditIsReported (const juce::String& name, const std::function<void()>& makeEdit)
    {
        letReportsSettle();
        const auto stateBefore = savedState();
        const auto reportsBefore = reports.count();

        makeEdit();

        EXPECT_TRUE (runUntil ([&] { return reports.count() > reportsBefore; }, reportTimeoutMs))
            << name << ": the host heard of no change of state";
        EXPECT_TRUE (savedState() != stateBefore) << name << ": the saved state did not change";
        return stateBefore;
    }

    StateReportCounter reports;
};
} // namespace

TEST_P (HostEditorReports, EveryKindOfPanelEditReachesTheHost)
{
    using namespace panel;

    // In an order where each one changes the state: ROTATE before CLEAR, which leaves the NOTE layer
    // the same on every step.
    const std::vector<std::pair<juce::String, std::function<void()>>> edits {
        { "a press and drag across the step sliders", [this] { drag ({ onSlider (2, 0.3f), onSlider (9, 0.6f), onSlider (12, 0.8f) }); } },
        { "a click on a step key", [this] { click (onStepKey (6)); } },
        { "a drag on a song slot's bars", [this] { drag ({ slotBars (2), slotBars (2).translated (0, -20), slotBars (2).translated (0, -45) }); } },
        { "DICE", [this] { click (keyCentre (layout::diceKey)); } },
        { "ROTATE left", [this] { click (keyCentre (layout::rotateLeftKey)); } },
        { "CLEAR", [this] { click (keyCentre (layout::clearKey)); } },
        { "> (next program)", [this] { click (keyCentre (layout::nextKey)); } },
    };

    juce::MemoryBlock stateBeforeLastEdit;
    for (const auto& [name, makeEdit] : edits)
        stateBeforeLastEdit = checkEditIsReported (name, makeEdit);

    // A click on the bare face gives the panel the keyboard focus and edits nothing.
    letReportsSettle();
    const auto reportsBeforeFocusClick = reports.count();
    click (bareFace());
    runMessageLoop ((int) quietBeforeEditMs);
    EXPECT_EQ (reports.count(), reportsBeforeFocusClick) << "a click on the bare face is no edit";

    checkEditIsReported ("Ctrl+Z", [this] { typeChord ({ keysym::controlLeft, keysym::letterZ }); });
    letReportsSettle();
    EXPECT_TRUE (savedState() == stateBeforeLastEdit) << "Ctrl+Z takes the program step back";
}

TEST_P (HostEditorReports, PlayingWithTheEditorOpenReportsNothing)
{
    using namespace panel;

    const auto stateBefore = savedState();
    const auto blocksBefore = audio->blocks();
    const auto start = now();

    // The pointer passes over controls without pressing, for a second of playback.
    const juce::Point<float> passingOver[] { keyCentre (layout::diceKey), onSlider (4, 0.5f), onStepKey (9),
                                             slotBars (5), keyCentre (layout::nextKey), bareFace() };
    while (now() - start < 1000.0)
        for (auto point : passingOver)
            moveTo (point);

    EXPECT_EQ (reports.count(), 0) << "reports since the plug-in was loaded";
    EXPECT_TRUE (savedState() == stateBefore) << "the saved state stayed as it was";
    EXPECT_GT (audio->blocks(), blocksBefore) << "the audio thread played meanwhile";
}

// The panel size is the musician's, not the session's: picked from the face, it resizes the host's
// window through the format's own resize request, is kept in the settings file, and is no edit.
TEST_P (HostEditorReports, ThePanelSizePickedOnTheFaceResizesTheHostsWindowAndIsNoEdit)
{
    letReportsSettle();
    const auto reportsBefore = reports.count();
    const auto stateBefore = savedState();
    const auto settings = runDocumentsFolder().getChildFile ("Quillmoss/Orvik/Settings.xml");
    ASSERT_FALSE (settings.exists());

    moveTo (panel::bareFace());
    input.pressButton (FakeInput::Button::right);
    runMessageLoop (PanelPointer::stepMs);
    input.releaseButton();
    runMessageLoop (200); // the menu opens
    for (auto key : { keysym::down, keysym::down, keysym::returnKey }) // 60%, 75%, pick
        typeChord ({ key });

    EXPECT_TRUE (runUntil ([&] { return editor->getWidth() == 1020 && editor->getHeight() == 690; }, 3000))
        << editor->getBounds().toString();
    EXPECT_TRUE (settings.loadFileAsString().contains ("zoom=\"0.75\"")) << settings.loadFileAsString();

    runMessageLoop ((int) quietBeforeEditMs);
    EXPECT_EQ (reports.count(), reportsBefore) << "a panel size is no edit";
    EXPECT_TRUE (savedState() == stateBefore);
    settings.deleteFile();
}

// SAVE opens the "Save preset" dialog holding the program's name, and Return saves under it: the file is
// written into the user's presets folder as text with CR LF line ends, holding the state under the
// file's name and without a program number, and the host hears of it. (Run against an installed copy,
// the folder is the user's own Documents\Quillmoss\Orvik\Presets.)
TEST_P (HostEditorReports, TheSaveKeyAndReturnSaveAPresetUnderTheProgramsName)
{
    const auto presets = runDocumentsFolder().getChildFile ("Quillmoss/Orvik/Presets");
    const auto presetFiles = [&] { return presets.findChildFiles (juce::File::findFiles, false, "*.orvik"); };
    for (const auto& earlier : presetFiles())
        earlier.deleteFile();

    checkEditIsReported ("SAVE and Return", [this]
    {
        click (panel::keyCentre (layout::saveKey));
        runMessageLoop (400); // the dialog opens with the name selected
        typeChord ({ keysym::returnKey });
    });

    ASSERT_TRUE (runUntil ([&] { return presetFiles().size() == 1; }, reportTimeoutMs)) << presets.getFullPathName();
    const auto file = presetFiles().getFirst();
    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text.substring (0, 80);
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "every line ends with CR LF";

    const auto saved = juce::parseXML (text);
    ASSERT_NE (saved, nullptr);
    EXPECT_TRUE (saved->hasTagName ("ORVIK"));
    EXPECT_EQ (saved->getStringAttribute ("presetName"), file.getFileNameWithoutExtension());
    EXPECT_EQ (saved->getIntAttribute ("presetIndex"), -1);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostEditorReports, ::testing::ValuesIn (allFormats),
                          [] (const auto& info) { return formatName (info.param).toStdString(); });

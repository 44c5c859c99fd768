// A press outside an open popup of the panel (the program menu and its User submenu, the seven choice
// windows, the size menu, the save dialog) only closes it: the state the host would save and every
// parameter stay as they were, whether the press lands on a step slider (the score) or a head key (a
// parameter), and the next press there acts. The plug-in is loaded from the built bundles through
// JUCE's hosting, another thread plays blocks, and the X server's own pointer and keyboard (XTest) use
// the panel in the plug-in's window. Runs under an X server (xvfb-run).
#include "HostedPanel.h"
#include "XServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace
{
using namespace ov::hosting;
namespace layout = ov::ui::layout;

// Long enough for a parameter change to reach JUCE's host through an LV2 block.
constexpr int parameterReportMs = 400;
constexpr double popupTimeoutMs = 3000.0;

struct Popup
{
    const char* name;
    std::function<void (PanelPointer&)> open;
    int windows = 1; // what it puts on the screen: a submenu adds one to its menu
};

juce::Point<float> choiceWindow (int index)
{
    return panel::centreOf (layout::choiceWindows[(size_t) index].bounds);
}

const Popup popups[] {
    { "ProgramMenu", [] (PanelPointer& p) { p.click (panel::centreOf (layout::tape.bounds)); } },
    { "UserSubmenu",
      [] (PanelPointer& p)
      {
          p.click (panel::centreOf (layout::tape.bounds));
          runMessageLoop (200);
          // Start, Canon, Dub, Generative, Bass, Techno, User: the submenu opens to the right.
          for (int row = 0; row < 7; ++row)
              p.typeKeys ({ keysym::down });
          p.typeKeys ({ keysym::right });
      },
      2 },
    { "KeyWindow", [] (PanelPointer& p) { p.click (choiceWindow (0)); } },
    { "ScaleWindow", [] (PanelPointer& p) { p.click (choiceWindow (1)); } },
    { "RegisterWindow", [] (PanelPointer& p) { p.click (choiceWindow (2)); } },
    { "DirectionAWindow", [] (PanelPointer& p) { p.click (choiceWindow (3)); } },
    { "DirectionBWindow", [] (PanelPointer& p) { p.click (choiceWindow (4)); } },
    { "DirectionCWindow", [] (PanelPointer& p) { p.click (choiceWindow (5)); } },
    { "DirectionDWindow", [] (PanelPointer& p) { p.click (choiceWindow (6)); } },
    { "SizeMenu", [] (PanelPointer& p) { p.click (panel::bareFace(), FakeInput::Button::right); } },
    { "SaveDialog", [] (PanelPointer& p) { p.click (panel::keyCentre (layout::saveKey)); } },
};

// Where the outside presses land: clear of every popup, one on the score, one on a parameter.
struct Target
{
    const char* what;
    juce::Point<float> point;
};

// Made when a test runs: the layout tables are filled in when the program starts.
std::vector<Target> targets()
{
    return { { "a step slider (step 15 to the top)", panel::onSlider (14, 0.97f) },
             { "head key D (its on switch)", panel::centreOf (layout::headKeys[3].bounds) } };
}

class PopupDismiss : public ::testing::TestWithParam<std::tuple<Format, Popup>>,
                     protected HostedPanel
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (x.isOpen()) << x.whyNot().toStdString();

        // A preset of the user's, so that the program menu has its User submenu.
        ASSERT_TRUE (presetsFolder().createDirectory());
        ASSERT_TRUE (presetsFolder().getChildFile ("Mine.orvik").replaceWithText ("<ORVIK/>"));

        ASSERT_NO_FATAL_FAILURE (open (std::get<0> (GetParam())));
    }

    void TearDown() override
    {
        close();
        presetsFolder().getChildFile ("Mine.orvik").deleteFile();
    }

    static juce::File presetsFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Quillmoss/Orvik/Presets");
    }

    std::vector<float> parameterValues() const
    {
        std::vector<float> values;
        for (auto* p : plugin->getParameters())
            values.push_back (p->getValue());
        return values;
    }

    const Popup& popup() const { return std::get<1> (GetParam()); }

    XServer x;
};
} // namespace

TEST_P (PopupDismiss, APressOutsideOnlyClosesItAndTheNextPressActs)
{
    const auto presetsBefore = presetsFolder().findChildFiles (juce::File::findFiles, false).size();

    for (const auto& target : targets())
    {
        const auto shownBefore = x.shownTopLevelWindows();
        popup().open (*pointer);
        ASSERT_TRUE (runUntil ([&] { return x.shownTopLevelWindows() == shownBefore + popup().windows; }, popupTimeoutMs))
            << popup().name << " did not open";
        runMessageLoop (200);

        const auto stateBefore = savedState();
        const auto parametersBefore = parameterValues();

        pointer->click (target.point);
        EXPECT_TRUE (runUntil ([&] { return x.shownTopLevelWindows() == shownBefore; }, popupTimeoutMs))
            << "a press on " << target.what << " did not close the " << popup().name;
        runMessageLoop (parameterReportMs);
        EXPECT_TRUE (savedState() == stateBefore) << "a press on " << target.what << " that closed the " << popup().name << " changed the state";
        EXPECT_EQ (parameterValues(), parametersBefore) << "a press on " << target.what << " that closed the " << popup().name
                                                        << " changed a parameter";

        pointer->click (target.point);
        EXPECT_TRUE (runUntil ([&] { return savedState() != stateBefore; }, popupTimeoutMs))
            << "the next press on " << target.what << " did nothing";
        runMessageLoop (parameterReportMs);
    }

    EXPECT_EQ (presetsFolder().findChildFiles (juce::File::findFiles, false).size(), presetsBefore) << "nothing was saved";
}

INSTANTIATE_TEST_SUITE_P (Popups, PopupDismiss, ::testing::Combine (::testing::ValuesIn (allFormats), ::testing::ValuesIn (popups)),
                          [] (const auto& info)
                          { return formatName (std::get<0> (info.param)).toStdString() + "_" + std::get<1> (info.param).name; });

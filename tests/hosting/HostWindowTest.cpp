// The front panel in the host's window, as the screen shows it (the X server's own pixels): whole,
// centred and at the largest scale that fits, at every size a host gives its window, and also when the
// host keeps its window after the panel asked for another size. The plug-in is loaded from the built
// bundles through JUCE's hosting. Runs under an X server (xvfb-run).
#include "FakeInput.h"
#include "HostedPlugin.h"
#include "PanelOnScreen.h"
#include "PanelPointer.h"
#include "WindowSystemErrors.h"
#include "XServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
using namespace ov::hosting;

// Sizes Ardour and Qtractor gave their windows (Ardour's toolbar of 34 pixels taken off), sizes off
// the ratio either way, and sizes beyond the editor's limits.
const juce::Rectangle<int> hostSizes[] {
    { 1600, 966 }, { 1020, 866 }, { 1600, 1000 }, { 1020, 832 }, { 1400, 1049 }, { 900, 900 }, { 1360, 920 },
    { 1020, 690 }, { 3000, 500 }, { 500, 3000 }, { 4000, 3000 },
};

// The windows from a desktop window down to the plug-in's own, the largest child at each level (JUCE
// puts a 1 x 1 keyboard window beside the others): the last is the plug-in's, the one before it the
// window the host made for it.
std::vector<XServer::Window> windowsDownToThePlugin (const XServer& x, juce::Component& desktopWindow)
{
    std::vector<XServer::Window> chain { (XServer::Window) (juce::pointer_sized_uint) desktopWindow.getPeer()->getNativeHandle() };
    for (;;)
    {
        const auto children = x.childrenOf (chain.back());
        if (children.empty())
            return chain;
        chain.push_back (*std::max_element (children.begin(), children.end(), [&] (auto a, auto b)
                                             { return x.geometryOf (a).value_or (juce::Rectangle<int>()).getWidth()
                                                      < x.geometryOf (b).value_or (juce::Rectangle<int>()).getWidth(); }));
    }
}

const juce::Colour hostGrey { 0xffd6d6d6 };

// A host's window that stays as it is, painted in a host's light grey.
class KeptHostWindow : public juce::Component
{
public:
    void paint (juce::Graphics& g) override { g.fillAll (hostGrey); }
};

class HostKeepsItsWindow : public ::testing::TestWithParam<Format>
{
};

class HostWindow : public ::testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        ov::test::ignoreWindowSystemErrors();
        ASSERT_TRUE (x.isOpen()) << x.whyNot().toStdString();
        plugin = loadBuiltPlugin (GetParam());
        ASSERT_NE (plugin, nullptr);
        editor.reset (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
    }

    void TearDown() override
    {
        editor.reset();
        runMessageLoop (50);
    }

    XServer x;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace

// An LV2 host sets its window's size without asking; a VST3 host (JUCE's) asks first and gets the
// nearest size on the panel's ratio. Either way the panel is whole and centred in what the window is.
TEST_P (HostWindow, AtEverySizeTheHostGivesThePanelIsWholeCentredAndAsLargeAsFits)
{
    editor->setVisible (true);
    editor->addToDesktop (0);
    runMessageLoop (300);

    for (const auto size : hostSizes)
    {
        const auto what = juce::String (size.getWidth()) + " x " + juce::String (size.getHeight());
        editor->setSize (size.getWidth(), size.getHeight());
        runMessageLoop (300);

        if (GetParam() == Format::lv2)
            EXPECT_EQ (editor->getLocalBounds(), size) << what << ": the host's window keeps the size it was given";

        const auto expected = PanelOnScreen::expectedIn (editor->getLocalBounds());
        const auto edges = PanelOnScreen::measure (x, *editor);
        EXPECT_TRUE (PanelOnScreen::matches (edges, expected))
            << what << " (window " << editor->getLocalBounds().toString() << "): " << toString (edges) << ", expected "
            << expected.toString();
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostWindow, ::testing::ValuesIn (allFormats),
                          [] (const auto& info) { return formatName (info.param).toStdString(); });

// Qtractor keeps its window when the panel asks for a smaller size and leaves the plug-in's window at
// that size in its corner; Ardour's window cannot shrink below its opening size either. Here JUCE's
// host follows the request, and then the window it made for the plug-in is put back to its old size
// behind its back, as those hosts leave it: the panel must fill that window again, whole and centred.
TEST_P (HostKeepsItsWindow, AfterASmallerSizeIsPickedThePanelFillsTheWindowTheHostKept)
{
    ov::test::ignoreWindowSystemErrors();
    XServer x;
    FakeInput input;
    ASSERT_TRUE (x.isOpen() && input.isAvailable()) << x.whyNot() << input.whyNot();
    // The size picked is remembered for the editors opened later: none from an earlier test.
    const auto settings = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Quillmoss/Orvik/Settings.xml");
    settings.deleteFile();
    auto plugin = loadBuiltPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    KeptHostWindow host;
    host.setSize (1360, 920);
    host.addAndMakeVisible (*editor);
    host.setVisible (true);
    host.addToDesktop (0);
    ASSERT_TRUE (runUntil ([&] { return editor->getLocalBounds() == juce::Rectangle<int> (1360, 920); }, 3000))
        << "opened at 100 %: " << editor->getLocalBounds().toString();
    runMessageLoop (300);

    // A right-click on the bare face, and 75 % from the size menu.
    PanelPointer pointer (input, host, *editor);
    pointer.click (panel::bareFace(), FakeInput::Button::right);
    runMessageLoop (200);
    pointer.typeKeys ({ keysym::down, keysym::down, keysym::returnKey });
    ASSERT_TRUE (runUntil ([&] { return editor->getWidth() == 1020; }, 3000)) << "JUCE's host follows the request";

    const auto windows = windowsDownToThePlugin (x, host);
    ASSERT_GE (windows.size(), 3u);
    const auto pluginWindow = windows.back();
    // JUCE's LV2 hosting follows in steps and, now and then, leaves the window next to the plug-in's at
    // the old size until an event of its own comes: what the test does to the windows must not race it,
    // so that window is given the size asked for here, as every other window below the host's has it.
    ASSERT_TRUE (runUntil ([&] { return x.geometryOf (windows[1])->getWidth() == 1020; }, 3000)) << "JUCE's host follows the request";
    for (size_t i = 1; i + 1 < windows.size(); ++i)
        if (x.geometryOf (windows[i])->getWidth() != 1020)
            x.resize (windows[i], 1020, 690);
    runMessageLoop (300);
    ASSERT_EQ (x.geometryOf (pluginWindow)->getWidth(), 1020);
    // The windows between the host's and the plug-in's (JUCE's LV2 hosting nests three) take their old
    // size again and the host's grey, which shows wherever the plug-in's window does not reach.
    for (size_t i = 1; i + 1 < windows.size(); ++i)
    {
        x.resize (windows[i], 1360, 920);
        x.paintBackground (windows[i], hostGrey);
    }

    EXPECT_TRUE (runUntil ([&] { return x.geometryOf (pluginWindow)->getWidth() == 1360; }, 3000))
        << "the plug-in's window: " << x.geometryOf (pluginWindow)->toString();
    runMessageLoop (300);

    const auto edges = PanelOnScreen::measure (x, host);
    EXPECT_TRUE (PanelOnScreen::matches (edges, PanelOnScreen::expectedIn (host.getLocalBounds())))
        << toString (edges) << ", expected " << PanelOnScreen::expectedIn (host.getLocalBounds()).toString();

    host.removeChildComponent (editor.get());
    editor.reset();
    runMessageLoop (50);
    settings.deleteFile();
}

INSTANTIATE_TEST_SUITE_P (Formats, HostKeepsItsWindow, ::testing::ValuesIn (allFormats),
                          [] (const auto& info) { return formatName (info.param).toStdString(); });

// The front panel in the host's window, as the screen shows it (the X server's own pixels): whole,
// centred and at the largest scale that fits, at every size a host gives its window. The plug-in is
// loaded from the built bundles through JUCE's hosting. Runs under an X server (xvfb-run).
#include "HostedPlugin.h"
#include "PanelOnScreen.h"
#include "PanelPointer.h"
#include "XErrorHandler.h"
#include "XServer.h"

#include <gtest/gtest.h>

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

class HostWindow : public ::testing::TestWithParam<Format>
{
protected:
    void SetUp() override
    {
        ignoreXErrors();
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

// The editor (the front panel) opened and closed by the host, on the desktop, while another thread
// processes blocks as a host's audio thread does; the panel paints and its timer ticks while it is
// open. Runs under an X server (xvfb-run).
#include "XErrorHandler.h"
#include "HostAudioThread.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{
using namespace ov::hosting;

class HostEditor : public ::testing::TestWithParam<Format>
{
};
} // namespace

TEST_P (HostEditor, OpensAndClosesWhileAnotherThreadProcesses)
{
    ignoreXErrors();
    auto plugin = loadBuiltPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());

    AudioThread audio (*plugin);
    for (int round = 0; round < 6; ++round)
    {
        const int blocksBefore = audio.blocks();
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr) << "round " << round;
        ASSERT_GT (editor->getHeight(), 0);
        EXPECT_NEAR ((double) editor->getWidth() / editor->getHeight(), 1360.0 / 920.0, 0.01)
            << "the front panel, in its design proportions";

        editor->setVisible (true);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (250); // the panel paints and its timer ticks

        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_GT (audio.blocks(), blocksBefore) << "the audio thread went on while the editor was open, round " << round;
    }
    EXPECT_GT (audio.noteOns(), 0);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostEditor, ::testing::ValuesIn (allFormats),
                          [] (const auto& info) { return formatName (info.param).toStdString(); });

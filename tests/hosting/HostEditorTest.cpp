// The editor (the front panel) opened and closed by the host, on the desktop, while another thread
// processes blocks as a host's audio thread does; the panel paints and its timer ticks while it is
// open. Runs under an X server (xvfb-run).
#include "HostAudioThread.h"
#include "HostedPlugin.h"
#include "WindowSystemErrors.h"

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
    ov::test::ignoreWindowSystemErrors();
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

// A VST3 host asks before it resizes (checkSizeConstraint): the answer is the nearest size on the
// panel's ratio within its limits, so the host's window never shows a band or a cut-off panel.
TEST (HostEditorSize, AVst3HostThatAsksGetsTheNearestSizeOnTheRatio)
{
    ov::test::ignoreWindowSystemErrors();
    auto plugin = loadBuiltPlugin (Format::vst3);
    ASSERT_NE (plugin, nullptr);
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->setVisible (true);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar); // JUCE's host asks only for a window on screen
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

    const struct
    {
        int width, height;
        juce::Rectangle<int> answer;
    } cases[] = {
        // A side that falls between pixels is rounded up (1000 x 1.478 = 1478.3).
        { 1600, 1000, { 0, 0, 1479, 1000 } }, // wider than the ratio: the width gives way
        { 1400, 1049, { 0, 0, 1400, 948 } },  // taller: the height gives way
        { 900, 900, { 0, 0, 900, 609 } },
        { 3000, 500, { 0, 0, 816, 552 } },   // below the smallest size: the smallest
        { 500, 3000, { 0, 0, 816, 552 } },
        { 4000, 3000, { 0, 0, 2040, 1380 } }, // above the largest: the largest
        { 1020, 690, { 0, 0, 1020, 690 } },   // on the ratio already: as asked
    };

    for (const auto& c : cases)
    {
        editor->setSize (c.width, c.height);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (editor->getLocalBounds(), c.answer) << c.width << "x" << c.height;
    }

    // JUCE's host answers the X server's resize notices with calls posted to its own embedding object:
    // they must run before the editor (and that object) goes.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

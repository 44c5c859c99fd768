// A host takes instances apart on a thread of its own while the plug-in's message thread calls their
// timers: an LV2 host calls `cleanup` from whatever thread it likes, a VST3 host from its own UI thread,
// which is not the plug-in's message thread either until a window attaches the host's run loop. Each
// round keeps the plug-in's parameter store writing values from its timer, sometimes just after the
// editor closed, and destroys the instance at a random moment of the timer's cycle. The sanitizer build runs this too, where a callback on a destroyed
// object is a report, not a silent chance.
#include "HostOperations.h"
#include "HostedPlugin.h"
#include "WindowSystemErrors.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace ov::hosting;

class HostTeardown : public ::testing::TestWithParam<Format>
{
protected:
    // LV2 hosts destroy an instance on a thread of their own; VST3 hosts on the thread they made it on.
    void destroy (std::unique_ptr<juce::AudioPluginInstance> plugin)
    {
        if (GetParam() == Format::vst3)
        {
            plugin.reset();
            return;
        }

        juce::WaitableEvent destroyed;
        std::thread host ([&] { plugin.reset(); destroyed.signal(); });
        while (! destroyed.wait (0))
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        host.join();
    }

    // Values for the parameter store to write out, handed over every few milliseconds for `ms`: its timer
    // first comes 100 ms after the instance was made, then every 20 ms while there are values to write.
    static void changeParametersFor (juce::AudioPluginInstance& plugin, juce::Random& random, int ms)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
        while (juce::Time::getMillisecondCounter() < end)
        {
            writeRandomValues (plugin, random);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (random.nextInt (5));
        }
    }
};
} // namespace

TEST_P (HostTeardown, InstancesDestroyedWhileTheirTimersAreDue)
{
    juce::Random random (24);
    for (int round = 0; round < 40; ++round)
    {
        auto plugin = loadBuiltPlugin (GetParam());
        ASSERT_NE (plugin, nullptr);
        changeParametersFor (*plugin, random, 100 + random.nextInt (60));
        destroy (std::move (plugin));
    }
}

TEST_P (HostTeardown, InstancesDestroyedJustAfterTheirEditorClosed)
{
    ov::test::ignoreWindowSystemErrors();
    juce::Random random (25);
    for (int round = 0; round < 4; ++round)
    {
        auto plugin = loadBuiltPlugin (GetParam());
        ASSERT_NE (plugin, nullptr);
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);
            editor->setVisible (true);
            editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (300); // the panel paints and ticks
            changeParametersFor (*plugin, random, random.nextInt (40));

            // Closed as a host closes it: hidden, its window's events handled, then deleted. JUCE's host
            // side of an LV2 editor answers a window event with a message that points at the host's
            // component without checking that it still exists, so one still queued would crash the host.
            editor->setVisible (false);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        }
        destroy (std::move (plugin));
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostTeardown, ::testing::ValuesIn (allFormats),
                          [] (const auto& info) { return formatName (info.param).toStdString(); });

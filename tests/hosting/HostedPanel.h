#pragma once

#include "FakeInput.h"
#include "HostAudioThread.h"
#include "HostedPlugin.h"
#include "PanelPointer.h"
#include "WindowSystemErrors.h"

#include <gtest/gtest.h>

#include <memory>

namespace ov::hosting
{

// A built plug-in instance with its editor open on the desktop at (40, 30), another thread processing
// blocks as a host's audio thread does, and the X server's own pointer and keyboard on the panel.
class HostedPanel
{
public:
    // Loads and opens everything; fails the calling test when something cannot be made (check with
    // ASSERT_NO_FATAL_FAILURE). `listener` hears the instance from before its first block.
    void open (Format format, juce::AudioProcessorListener* listener = nullptr)
    {
        ov::test::ignoreWindowSystemErrors();
        ASSERT_TRUE (input.isAvailable()) << input.whyNot().toStdString();

        plugin = loadBuiltPlugin (format);
        ASSERT_NE (plugin, nullptr);
        if (listener != nullptr)
            plugin->addListener (listener);
        audio = std::make_unique<AudioThread> (*plugin);

        editor.reset (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->setTopLeftPosition (40, 30);
        editor->setVisible (true);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        pointer = std::make_unique<PanelPointer> (input, *editor, *editor);
        runMessageLoop (300); // the plug-in's window appears and paints
    }

    void close()
    {
        input.releaseButton();
        editor.reset();
        runMessageLoop (20);
        audio.reset();
        plugin.reset();
    }

    // What the host would save now.
    juce::MemoryBlock savedState() const
    {
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        return state;
    }

    FakeInput input;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<AudioThread> audio;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<PanelPointer> pointer;
};

} // namespace ov::hosting

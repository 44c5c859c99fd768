// The editor (the front panel) opened and closed by the host, on the desktop, while another thread
// processes blocks as a host's audio thread does; the panel paints and its timer ticks while it is
// open. Runs under an X server (xvfb-run).
#include "HostedPlugin.h"
#include "TransportPlayHead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <dlfcn.h>
#include <thread>

namespace
{
using namespace ov::hosting;

// Without a window manager Xvfb answers some of JUCE's window requests with errors (BadAtom) that would
// end the process; a host application installs its own error handler, and so does this test.
void ignoreXErrors()
{
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);
    if (auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL))
        if (auto set = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
            set ([] (void*, void*) { return 0; });
}

// Processes blocks of a playing transport on its own thread until stopped, counting note-ons.
class AudioThread
{
public:
    explicit AudioThread (juce::AudioPluginInstance& p) : plugin (p)
    {
        plugin.setPlayHead (&playHead);
        plugin.prepareToPlay (48000.0, blockSize);
        thread = std::thread ([this] { run(); });
    }

    ~AudioThread()
    {
        running = false;
        thread.join();
        plugin.releaseResources();
        plugin.setPlayHead (nullptr);
    }

    int blocks() const { return blocksDone.load(); }
    int noteOns() const { return noteOnsSeen.load(); }

private:
    static constexpr int blockSize = 256;

    void run()
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        double ppq = 0.0;
        while (running)
        {
            juce::MidiBuffer midi;
            playHead.set (true, 120.0, 4, 4, ppq);
            plugin.processBlock (audio, midi);
            for (const auto meta : midi)
                if (meta.getMessage().isNoteOn())
                    ++noteOnsSeen;
            ppq += blockSize / 24000.0;
            ++blocksDone;
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
    }

    juce::AudioPluginInstance& plugin;
    ov::render::TransportPlayHead playHead;
    std::atomic<bool> running { true };
    std::atomic<int> blocksDone { 0 };
    std::atomic<int> noteOnsSeen { 0 };
    std::thread thread;
};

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

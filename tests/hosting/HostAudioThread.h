/*
 * Drives a plug-in from a second thread while the test's own thread does other work, such as
 * opening the editor. The constructor prepares the plug-in before the thread starts, and the
 * destructor stops the thread before it releases the plug-in. The counters are atomic, so they can
 * be read while blocks are being processed.
 */
#pragma once

#include "render/TransportPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace ov::hosting
{

// Processes blocks of a playing transport (120 bpm, 4/4) on its own thread until destroyed, as a
// host's audio thread does, counting note-ons.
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
        // Wait for the last block to finish, so that releaseResources and the play head's removal
        // never overlap processBlock.
        thread.join();
        plugin.releaseResources();
        plugin.setPlayHead (nullptr);
    }

    AudioThread (const AudioThread&) = delete;
    AudioThread& operator= (const AudioThread&) = delete;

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
            // At 120 bpm and 48000 Hz a quarter note lasts 24000 samples, so a block of 256
            // advances about 0.0107 quarters.
            ppq += blockSize / 24000.0;
            ++blocksDone;
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
    }

    juce::AudioPluginInstance& plugin;
    render::TransportPlayHead playHead;
    std::atomic<bool> running { true };
    std::atomic<int> blocksDone { 0 };
    std::atomic<int> noteOnsSeen { 0 };
    std::thread thread;
};

} // namespace ov::hosting

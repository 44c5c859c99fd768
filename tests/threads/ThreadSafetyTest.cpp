// The processor shared by the threads a host runs: the audio thread plays while the message thread edits
// the score (single steps as the step bank writes them, DICE, CLEAR, rotate), nudges the shift, writes
// parameters, loads programs and user presets, opens and closes the front panel, paints it and lets its
// timer tick, and a host thread saves and restores the state. The processor is made as a plug-in
// wrapper makes it, so the panel's artwork is prepared on its background thread meanwhile. Built with
// ThreadSanitizer (ORVIK_SANITIZE=thread) this shows there is no data race; in every build it shows the
// threads leave a working processor.
#include "HostInstance.h"
#include "TemporaryHome.h"
#include "ProcessorTestAccess.h"
#include "render/TransportPlayHead.h"
#include "engine/Score.h"
#include "plugin/OrvikProcessor.h"
#include "programs/FactoryPrograms.h"
#include "ui/OrvikEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
constexpr int blockSize = 256;
constexpr double sampleRate = 48000.0;

// Plays blocks as a host's audio thread does: a running transport that now and then stops, jumps or
// receives notes for KEYS.
class AudioThread
{
public:
    explicit AudioThread (OrvikProcessor& p) : processor (p)
    {
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (sampleRate, blockSize);
        thread = std::thread ([this] { run(); });
    }

    ~AudioThread() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
        processor.setPlayHead (nullptr);
    }

    int noteOns() const { return noteOnsSeen.load(); }
    int blocks() const { return blocksDone.load(); }

private:
    void run()
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;
        double ppq = 0.0;
        for (int b = 0; running; ++b)
        {
            const bool playing = b % 400 < 380;
            if (b % 700 == 0)
                ppq = (double) (b % 13);
            playHead.set (playing, 120.0, 4, 4, ppq);

            midi.clear();
            if (b % 50 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 48 + b % 24, (juce::uint8) 100), 0);
            processor.processBlock (audio, midi);

            for (const auto meta : midi)
                if (meta.getMessage().isNoteOn())
                    ++noteOnsSeen;
            if (playing)
                ppq += blockSize / (sampleRate * 60.0 / 120.0);
            ++blocksDone;
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    }

    OrvikProcessor& processor;
    ov::render::TransportPlayHead playHead;
    std::atomic<bool> running { true };
    std::atomic<int> noteOnsSeen { 0 }, blocksDone { 0 };
    std::thread thread;
};

// Saves the state and restores saved states, as a host does from its own thread.
class HostThread
{
public:
    explicit HostThread (OrvikProcessor& p) : processor (p), thread ([this] { run(); }) {}

    ~HostThread() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    int restores() const { return restored.load(); }

private:
    void run()
    {
        std::vector<juce::MemoryBlock> saved;
        for (int i = 0; running; ++i)
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            EXPECT_GT (state.getSize(), 100u);
            if (saved.size() < 4)
                saved.push_back (state);

            const auto& back = saved[(size_t) i % saved.size()];
            processor.setStateInformation (back.getData(), (int) back.getSize());
            ++restored;
            std::this_thread::sleep_for (std::chrono::milliseconds (3));
        }
    }

    OrvikProcessor& processor;
    std::atomic<bool> running { true };
    std::atomic<int> restored { 0 };
    std::thread thread;
};

// What the editor's widgets and the step bank do on the message thread, undo and redo among them.
void editLikeAUser (OrvikProcessor& processor, juce::Random& random)
{
    const auto step = random.nextInt (ov::numSteps);
    switch (random.nextInt (12))
    {
        case 0: processor.setStepDegree (step, random.nextInt ({ ov::restDegree, ov::maxDegree + 1 }), "STEP"); break;
        case 1: processor.setStepKey (step, random.nextBool(), "STEP"); break;
        case 2: processor.setStepValue (random.nextInt ({ 1, ov::numLayers }), step, random.nextFloat(), "STEP"); break;
        case 3: processor.diceLayer (random.nextInt (ov::numLayers)); break;
        case 4: processor.clearLayer (random.nextInt (ov::numLayers)); break;
        case 5: processor.rotateScore (random.nextBool() ? 1 : -1); break;
        case 6: processor.nudgeShift (random.nextBool() ? 1 : -1); break;
        case 7: processor.setEditLayer (random.nextInt (ov::numLayers)); break;
        case 8: processor.undo(); break;
        case 9: processor.redo(); break;
        default:
        {
            auto* p = processor.getParameters()[random.nextInt (processor.getParameters().size())];
            p->beginChangeGesture();
            p->setValueNotifyingHost (random.nextFloat());
            p->endChangeGesture();
            break;
        }
    }
}
} // namespace

TEST (Threads, AudioMessageAndHostThreadsShareTheProcessor)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    ov::test::TemporaryHome home;
    const auto instance = ov::test::makeHostInstance();
    auto& processor = *instance;
    ASSERT_TRUE (processor.saveUserPreset ("Threads One"));
    processor.applyPreset (7);
    ASSERT_TRUE (processor.saveUserPreset ("Threads Two"));
    const auto presets = OrvikProcessor::getPresetsFolder().findChildFiles (juce::File::findFiles, false, "*.orvik");
    ASSERT_EQ (presets.size(), 2);

    AudioThread audio (processor);
    HostThread host (processor);
    juce::Random random (5);
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    int editorsOpened = 0;
    const auto until = juce::Time::getMillisecondCounterHiRes() + 4000.0;

    // At least 4 s, and enough rounds to open the panel eight times however slowly it paints.
    for (int round = 0; juce::Time::getMillisecondCounterHiRes() < until || editorsOpened < 8; ++round)
    {
        for (int i = 0; i < 20; ++i)
            editLikeAUser (processor, random);

        if (round % 7 == 0)
            processor.applyPreset (random.nextInt (ov::programs::count));
        if (round % 11 == 0)
            processor.loadUserPreset (presets[random.nextInt (presets.size())]);

        if (editor == nullptr && round % 5 == 0)
        {
            editor.reset (processor.createEditorIfNeeded());
            ASSERT_NE (dynamic_cast<OrvikEditor*> (editor.get()), nullptr);
            editor->setSize (editor->getWidth(), editor->getHeight());
            ++editorsOpened;
        }
        else if (editor != nullptr && round % 5 == 3)
        {
            editor.reset();
        }

        if (editor != nullptr && round % 2 == 0)
            editor->createComponentSnapshot (editor->getLocalBounds()); // paints what the processor shows

        juce::MessageManager::getInstance()->runDispatchLoopUntil (40); // the panel's timer ticks
        EXPECT_FALSE (processor.getPresetName().isEmpty());
    }

    editor.reset();
    host.stop();
    audio.stop();

    EXPECT_GT (audio.blocks(), 1000);
    EXPECT_GT (audio.noteOns(), 100);
    EXPECT_GT (host.restores(), 50);
}

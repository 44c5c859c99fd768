// The editor is opened, used and closed on the message thread while another thread keeps playing
// the processor, as a host's audio thread does.
#include "PanelFixture.h"
#include "engine/ScoreSnapshot.h"
#include "TemporaryHome.h"

#include "ui/stepbank/StepBankGeometry.h"

#include <atomic>
#include <thread>

namespace ov::test
{
namespace
{
namespace layout = ui::layout;

/** Plays blocks from a running host transport on its own thread until stopped. */
class AudioThread
{
public:
    // The processor is prepared and given its play head before the thread starts, so the first
    // block already finds both. The processor must outlive this object, which keeps only a
    // reference.
    explicit AudioThread (OrvikProcessor& p) : processor (p)
    {
        processor.prepareToPlay (48000.0, blockSize);
        processor.setPlayHead (&playHead);
        thread = std::thread ([this] { run(); });
    }

    // The join comes before the play head is taken away, so no block can be reading it at that
    // moment, and the member itself is destroyed only afterwards.
    ~AudioThread()
    {
        stopFlag.store (true);
        thread.join();
        processor.setPlayHead (nullptr);
    }

    int blocksPlayed() const { return blocks.load(); }

    /** Waits (a bounded time) until the thread has played n more blocks. */
    bool waitForBlocks (int n) const
    {
        // The target counts from the blocks finished by now, so the first of the n may already be
        // under way. After ten seconds the wait gives up, and a blocked audio thread becomes a
        // failed test rather than a hang.
        const auto target = blocks.load() + n;
        const auto deadline = juce::Time::getMillisecondCounter() + 10000;

        while (blocks.load() < target)
        {
            if (juce::Time::getMillisecondCounter() > deadline)
                return false;
            std::this_thread::yield();
        }

        return true;
    }

private:
    void run()
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;
        double ppq = 0.0;

        // Blocks follow one another without a pause, which gives the message thread more chances
        // to collide with one than real-time playing would. The flag is read between blocks, so
        // the last block is finished before the thread ends.
        while (! stopFlag.load())
        {
            playHead.set (true, 120.0, 4, 4, ppq);
            midi.clear();
            processor.processBlock (audio, midi);
            // At 120 beats a minute and 48000 Hz a quarter note lasts 24000 samples, so a block of
            // 256 moves the position by about 0.0107.
            ppq += blockSize / 24000.0;
            // Counted after processBlock returns, so a block that is stuck is never taken for one
            // played.
            blocks.fetch_add (1);
        }
    }

    static constexpr int blockSize = 256;
    OrvikProcessor& processor;
    render::TransportPlayHead playHead;
    std::atomic<bool> stopFlag { false };
    std::atomic<int> blocks { 0 };
    std::thread thread;
};

TEST (EditorThreadTest, EditorOpensWorksAndClosesWhileAnotherThreadPlays)
{
    juce::ScopedJuceInitialiser_GUI gui;
    OrvikProcessor processor;
    // Declared after the processor and so destroyed first: the thread is joined while the
    // processor still exists, also when an ASSERT leaves the test early.
    AudioThread audio (processor);
    ASSERT_TRUE (audio.waitForBlocks (20));

    for (int round = 0; round < 6; ++round)
    {
        auto editor = std::make_unique<OrvikEditor> (processor);
        editor->setVisible (true);
        PanelMouse mouse (*editor);
        auto& panel = editor->getPanel();

        for (int layer = 0; layer < numLayers; ++layer)
        {
            processor.setEditLayer (layer);
            // Start columns differ between rounds and layers: round 2, layer 1 gives 2 * 5 + 1 =
            // 11, wrapped by numSteps. The drag ends seven columns on, also wrapped, so some drags
            // run back to the left.
            const auto column = (round * 5 + layer) % numSteps;
            mouse.press ({ 503 + ui::stepbank::columnCentre (column), 414 + ui::stepbank::capY (0.3f + 0.1f * (float) layer) });
            mouse.dragTo ({ 503 + ui::stepbank::columnCentre ((column + 7) % numSteps), 414 + ui::stepbank::capY (0.6f) });
            mouse.release();
            // No messages are dispatched inside this loop, so the panel's tick is called by hand
            // after each drag.
            panel.tick();
        }

        mouse.click (layout::keys[layout::diceKey].bounds.toFloat().getCentre());
        mouse.click (layout::keys[layout::rotateRightKey].bounds.toFloat().getCentre());
        mouse.click (layout::headKeys[(size_t) (round % 4)].bounds.toFloat().getCentre());
        mouse.wheel (layout::songBarsReadout (round % 8).bounds.toFloat().getCentre(), 0.2f);
        mouse.click (layout::keys[layout::shiftUpKey].bounds.toFloat().getCentre());

        // True in rounds 2 and 5, so the undo below meets both plain edits and a program load.
        if (round % 3 == 2)
            mouse.click (layout::keys[layout::nextKey].bounds.toFloat().getCentre()); // a whole program load

        // Undo and redo while the blocks keep coming: scores, and with a program load its parameters,
        // restored under the audio thread's feet.
        const auto beforeUndo = snapshotOf (processor.getScore());
        // As many redos as undos follow, four in round 0 and nine in round 5, so the score must
        // end exactly where it began.
        for (int i = 0; i < 4 + round; ++i)
            panel.keyPressed (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0));
        for (int i = 0; i < 4 + round; ++i)
            panel.keyPressed (juce::KeyPress ('y', juce::ModifierKeys::commandModifier, 0));
        EXPECT_TRUE (snapshotOf (processor.getScore()) == beforeUndo) << "round " << round;

        // Let the real 33 ms timer run a few times while blocks keep coming.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (120);
        ASSERT_TRUE (audio.waitForBlocks (10)) << "round " << round;
        editor->createComponentSnapshot (editor->getLocalBounds()); // paint everything once
        // The editor goes while blocks are being played, and ten more must follow, which shows
        // that the processor goes on without it.
        editor.reset();
        ASSERT_TRUE (audio.waitForBlocks (10)) << "round " << round;
    }

    // Every value the editor wrote is whole and in range.
    for (int step = 0; step < numSteps; ++step)
    {
        // The thread is still playing here, so each value is read with an atomic load.
        const auto d = processor.getScore().degree[(size_t) step].load();
        EXPECT_TRUE (d >= restDegree && d <= maxDegree) << step;

        for (int layer = layerVelocity; layer <= layerOctave; ++layer)
        {
            const auto v = processor.getScore().layer[(size_t) layer][(size_t) step].load();
            EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << layer << " " << step;
        }
    }

    EXPECT_TRUE (processor.getEngineStatus().running.load());
    EXPECT_GT (audio.blocksPlayed(), 100);
}
TEST (EditorThreadTest, ProgramMenuAndSaveDialogLoadAndSaveWhileAnotherThreadPlays)
{
    juce::ScopedJuceInitialiser_GUI gui;
    allowDesktopWindows();
    // The last check expects a single preset file, so the presets folder has to start out empty.
    // This is set up before the processor is made and outlives it.
    TemporaryHome home;
    OrvikProcessor processor;
    AudioThread audio (processor);
    ASSERT_TRUE (processor.saveUserPreset ("While Playing"));

    auto editor = std::make_unique<OrvikEditor> (processor);
    editor->setVisible (true);
    PanelMouse mouse (*editor);
    // Goes straight to the top modal component and does not check for null, so a menu must be open
    // when it is called.
    const auto press = [] (int keyCode) { topModal()->keyPressed (juce::KeyPress (keyCode)); };

    for (int round = 0; round < 4; ++round)
    {
        processor.applyPreset (round);
        // Read after applyPreset, so that the wait below ends on the load from the menu and not on
        // this one.
        const auto revision = processor.getStateRevision();

        mouse.click (layout::tape.bounds.toFloat().getCentre());
        ASSERT_NE (topModal(), nullptr);
        ASSERT_TRUE (audio.waitForBlocks (10)) << "round " << round << ": the open menu holds the audio thread up";

        // Counts from 0 to 6, so it presses the key seven times; the right key then enters the
        // submenu and return picks its entry.
        for (int row = 0; row <= 6; ++row) // down to "User"
            press (juce::KeyPress::downKey);
        press (juce::KeyPress::rightKey);
        press (juce::KeyPress::returnKey);
        // The load is not taken as done when the key returns: messages are dispatched until the
        // revision moves, and only then is the name checked.
        ASSERT_TRUE (dispatchUntil ([&] { return processor.getStateRevision() != revision; })) << "round " << round;
        EXPECT_EQ (processor.getPresetName(), "While Playing");
        ASSERT_TRUE (audio.waitForBlocks (10)) << "round " << round;

        mouse.click (layout::keys[layout::saveKey].bounds.toFloat().getCentre());
        auto* dialog = topModal();
        ASSERT_NE (dialog, nullptr);
        ASSERT_TRUE (audio.waitForBlocks (10)) << "round " << round << ": the open dialog holds the audio thread up";
        // Return accepts the dialog with the name it already shows, so each round saves over the
        // same preset.
        dialog->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        // The message may still be there from the round before: the dialog has gone once it is saved.
        ASSERT_TRUE (dispatchUntil ([&] { return topModal() == nullptr && editor->getPanel().getMessageLine() == "PRESET SAVED"; }));
        ASSERT_TRUE (audio.waitForBlocks (10)) << "round " << round;
    }

    // Closes what is still open before the editor goes, so that no menu or dialog outlives it.
    closeAllModals();
    editor.reset();
    // One save at the start and four from the dialog leave one file, as they share the name "While
    // Playing".
    EXPECT_EQ (OrvikProcessor::getPresetsFolder().findChildFiles (juce::File::findFiles, false, "*").size(), 1);
    EXPECT_TRUE (processor.getEngineStatus().running.load());
}
} // namespace
} // namespace ov::test

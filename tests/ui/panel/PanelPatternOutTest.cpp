// The pattern dragged out of the score display: a drag (not a click) hands the external drag one MIDI
// file, the one orvik-render writes for the same state at the host's tempo and time signature, written
// into Orvik's own temporary folder, and the live processor plays on as if nothing happened.
#include "PanelFixture.h"
#include "PatternByTheTool.h"
#include "TemporaryHome.h"
#include "TemporaryTempFolder.h"

#include "render/PatternFolder.h"
#include "ui/help/HelpTexts.h"

namespace ov::test
{
namespace
{
namespace layout = ui::layout;

// What one external drag was asked to carry, recorded in place of a real system drag. The source
// is not owned and serves only for comparison.
struct DragCall
{
    juce::StringArray files;
    juce::Component* source = nullptr;
};

// The fixture's temporary folder is the test's own, so the panel's pattern folder lies where no other
// test process clears it.
class PanelPatternOutTest : public PanelFixture
{
protected:
    PanelPatternOutTest()
    {
        // The recorder belongs to this one panel. An editor created later in a test does not have
        // it unless it is set again.
        panel().setExternalFileDrag ([this] (const juce::StringArray& files, juce::Component& source)
                                     { drags.push_back ({ files, &source }); });
    }

    juce::Point<float> displayCentre() const { return centreOf (layout::scoreDisplay.bounds); }

    /** Presses on the display, moves the pointer by each offset in turn and releases. */
    void dragOnTheDisplay (std::initializer_list<juce::Point<float>> offsets)
    {
        // Every offset counts from the press point, not from the previous move.
        const auto from = displayCentre();
        // A fatal assertion leaves only this helper, not the test that called it, so the tests
        // still check the recorded drags themselves.
        ASSERT_EQ (mouse.press (from), panel().findChildWithID ("scoreDisplay"));
        for (const auto offset : offsets)
            mouse.dragTo (from + offset);
        mouse.release();
    }

    std::vector<DragCall> drags;
};

TEST_F (PanelPatternOutTest, ADragOnTheScoreDisplayHandsOutTheFileTheToolWrites)
{
    processor.applyPreset (7);
    const HostReport host { 93.0, 5, 4 };
    // The exported file takes its tempo and time signature from what the host reported, so the
    // processor must have played under it before the drag.
    playUnderHost (processor, host);

    // The first move is too short to start a drag. The later ones go well past that point and must
    // not start a second.
    dragOnTheDisplay ({ { 1, 1 }, { 6, 3 }, { 40, 20 }, { 80, 30 } });

    ASSERT_EQ (drags.size(), 1u) << "one drag per press, however far it goes";
    EXPECT_EQ (drags[0].source, panel().findChildWithID ("scoreDisplay"));
    ASSERT_EQ (drags[0].files.size(), 1);

    const juce::File carried (drags[0].files[0]);
    EXPECT_EQ (carried.getFileName(), "Pentatonic Rain.mid");
    // The file lies two levels down: the shared pattern folder sits in the temporary folder, and
    // the folder of this process sits inside it.
    EXPECT_EQ (carried.getParentDirectory(), render::processPatternFolder());
    EXPECT_EQ (carried.getParentDirectory().getParentDirectory(), render::patternFolder());
    EXPECT_EQ (render::patternFolder().getParentDirectory(), temp.folder());

    const auto reference = renderedByTheTool (processor, home.folder(), host, 4);
    // Two empty files would compare equal, so the reference has to hold something first.
    EXPECT_GT (reference.getSize(), 100u);
    EXPECT_TRUE (bytesOf (carried) == reference);
}

TEST_F (PanelPatternOutTest, WithSongOnTheFileLastsTheChain)
{
    processor.applyPreset (2);
    param (paramIds::song).setValueNotifyingHost (1.0f);
    // Slots of 0 bars are skipped, so the chain lasts 3 + 2 = 5 bars, the length asked of the tool
    // below.
    const int chain[numSongSlots] { 3, 0, 2, 0, 0, 0, 0, 0 };
    for (int slot = 0; slot < numSongSlots; ++slot)
        processor.setSongSlotBars (slot, chain[slot], "test");

    const HostReport host { 126.0, 6, 8 };
    playUnderHost (processor, host);
    dragOnTheDisplay ({ { 0, 12 } });

    ASSERT_EQ (drags.size(), 1u);
    EXPECT_TRUE (bytesOf (juce::File (drags[0].files[0])) == renderedByTheTool (processor, home.folder(), host, 5));
}

TEST_F (PanelPatternOutTest, AClickOrATinyMoveOnTheDisplayDoesNothing)
{
    processor.applyPreset (4);
    // The line must settle on its status text first, or the tick after the drag could change it
    // and look like an effect of the drag.
    tick();
    const auto message = messageLine();
    const auto revision = processor.getStateRevision();
    recorder.clear();

    mouse.click (displayCentre());
    // The pointer stays 1, about 2.8 and 3 units from the press. Distance is not added up along
    // the way, so the three moves together still make no drag.
    dragOnTheDisplay ({ { 1, 0 }, { 2, 2 }, { 0, 3 } }); // under the few pixels a drag needs
    tick();

    EXPECT_TRUE (drags.empty());
    // The folder is made on export and not when the panel opens, so its absence shows that no
    // export began.
    EXPECT_FALSE (render::patternFolder().exists()) << "nothing was written";
    EXPECT_EQ (messageLine(), message);
    EXPECT_EQ (processor.getStateRevision(), revision);
    EXPECT_TRUE (recorder.events.empty());
}

TEST_F (PanelPatternOutTest, ADragWhileTheTransportRunsLeavesPlaybackAsItWas)
{
    // The twin gets the same program and the same blocks but no drag, so its output is what the
    // dragged processor should play.
    OrvikProcessor twin;
    for (auto* p : { &processor, &twin })
    {
        p->applyPreset (9);
        p->prepareToPlay (48000.0, 256);
    }
    recorder.clear();
    const auto revision = processor.getStateRevision();

    render::TransportPlayHead playHead;
    std::vector<std::vector<juce::MidiMessage>> heard (2);
    auto playBlock = [&] (OrvikProcessor& p, std::vector<juce::MidiMessage>& out, int block)
    {
        // At 48000 Hz and 120 BPM a quarter note lasts 24000 samples, so block 300 starts at 300 *
        // 256 / 24000 = 3.2 quarter notes.
        playHead.set (true, 120.0, 4, 4, block * 256.0 / 24000.0);
        p.setPlayHead (&playHead);
        juce::AudioBuffer<float> audio (2, 256);
        juce::MidiBuffer midi;
        p.processBlock (audio, midi);
        // The play head is local to this test while the fixture's processor outlives it, so the
        // pointer is taken back after each block.
        p.setPlayHead (nullptr);
        for (const auto event : midi)
            out.push_back (event.getMessage().withTimeStamp (block * 256 + event.samplePosition));
    };

    for (int block = 0; block < 600; ++block)
    {
        // The drag comes halfway through, leaving 300 blocks on either side to compare.
        if (block == 300)
            dragOnTheDisplay ({ { 30, 0 } });
        playBlock (processor, heard[0], block);
        playBlock (twin, heard[1], block);
    }

    ASSERT_EQ (drags.size(), 1u);
    ASSERT_GT (heard[0].size(), 100u);
    // This has to be fatal, since the loop below indexes both lists by the length of the first.
    ASSERT_EQ (heard[0].size(), heard[1].size());
    for (size_t i = 0; i < heard[0].size(); ++i)
    {
        EXPECT_EQ (heard[0][i].getTimeStamp(), heard[1][i].getTimeStamp()) << i;
        // The description does not include the time stamp, so the two are compared separately.
        EXPECT_EQ (heard[0][i].getDescription(), heard[1][i].getDescription()) << i;
    }
    EXPECT_TRUE (recorder.events.empty()) << "no parameter was written";
    EXPECT_EQ (recorder.stateChanges, 0);
    EXPECT_EQ (processor.getStateRevision(), revision);
}

TEST_F (PanelPatternOutTest, TheFolderIsClearedWhenTheFirstPanelComesAndRemovedWhenTheLastGoes)
{
    dragOnTheDisplay ({ { 20, 0 } });
    ASSERT_EQ (drags.size(), 1u);
    // The path is kept because the editor is about to go, and its folder with it.
    const auto folder = render::patternFolder();
    ASSERT_TRUE (juce::File (drags[0].files[0]).existsAsFile());

    editor.reset();
    EXPECT_FALSE (folder.exists());

    // What a run that ended without cleaning up left behind goes when the next panel opens: loose files
    // and the folders of processes that no longer run.
    ASSERT_TRUE (folder.createDirectory().wasOk());
    ASSERT_TRUE (folder.getChildFile ("Left Over.mid").replaceWithText ("stale"));
    // Creating the file also makes its missing parent, which leaves a process folder with
    // something in it.
    ASSERT_TRUE (folder.getChildFile ("99999999/Left Over.mid").create().wasOk());
    editor = std::make_unique<OrvikEditor> (processor);
    EXPECT_TRUE (folder.isDirectory());
    // Directories are counted as well, so a process folder left behind would show up and not just
    // a loose file.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0);
}

TEST_F (PanelPatternOutTest, AFolderThatCannotBeMadeGivesTheFailureMessageAndNoDrag)
{
    // A file that already has the folder's name makes creating the folder fail. This works with
    // the panel open because the folder does not exist before the first export.
    ASSERT_TRUE (render::patternFolder().replaceWithText ("a file where the folder goes"));
    dragOnTheDisplay ({ { 20, 0 } });

    EXPECT_TRUE (drags.empty());
    EXPECT_EQ (messageLine(), "COULD NOT EXPORT MIDI");
}

TEST_F (PanelPatternOutTest, TheHelpOverTheDisplayExplainsTheDrag)
{
    pointAt (displayCentre());
    auto& help = find<ui::HelpPanel> ("helpPanel");
    EXPECT_EQ (help.getTitle(), "SCORE DISPLAY");
    EXPECT_TRUE (help.getBody().contains ("Drag it into the host")) << help.getBody();
    // The display's help is filed under "scope", not under its component name.
    EXPECT_EQ (help.getBody(), ui::help::bodyFor ("scope"));
}
} // namespace
} // namespace ov::test

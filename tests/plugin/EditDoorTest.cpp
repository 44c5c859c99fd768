// The processor's edit operations: each drops the program number where it changes the score, tells
// the host that the saved state changed, and is one step that undo takes back exactly and redo does
// again; what the host sets and what only plays reports nothing and records nothing.
#include "ProcessorTestAccess.h"
#include "TemporaryHome.h"
#include "render/TransportPlayHead.h"

#include "engine/Score.h"
#include "plugin/OrvikProcessor.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// What a plug-in wrapper hears: reports of a state change that no parameter shows, and parameter values.
struct StateChangeCounter : juce::AudioProcessorListener
{
    // Listens from construction to destruction, so only what happens in between is counted. The
    // processor must outlive the counter, which the tests ensure by declaring it first.
    explicit StateChangeCounter (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~StateChangeCounter() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++parameterChanges; }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        // Other kinds of change, such as latency or parameter info, arrive through the same
        // callback and are left out of the count.
        if (details.nonParameterStateChanged)
            ++stateChanges;
    }

    juce::AudioProcessor& processor;
    int stateChanges = 0;
    int parameterChanges = 0;
};

// The whole state as text, so that one string comparison covers everything the state tree holds
// and a failure prints both sides.
juce::String stateOf (OrvikProcessor& p)
{
    return p.buildStateTree().toXmlString();
}

// Takes the value in the parameter's own units, such as 5 for the key F, and goes through the
// host-notifying path that listeners hear. The id must name an existing parameter.
void setParameter (OrvikProcessor& p, const char* id, float value)
{
    auto* parameter = p.findParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// One row of the edit table: the call to make, the text undo and redo must return for it, and the
// program number expected afterwards, where -1 stands for no program.
struct EditCase
{
    const char* name;
    std::function<void (OrvikProcessor&)> edit;
    const char* description;
    int programAfter; // the program number the edit leaves
};

// Gives the tests a JUCE message thread and a temporary home, and a way to start a processor from
// a state set by the host.
class EditDoor : public ::testing::Test
{
protected:
    // Program 3 with the key at F, as a host restores it: no history yet.
    static void startFromProgramThreeInF (OrvikProcessor& processor)
    {
        // The program is applied in a second instance because applying it here would record an
        // undoable step. Passing the result on as saved state leaves the processor under test with
        // an empty history.
        OrvikProcessor source;
        source.applyPreset (3);
        setParameter (source, "root", 5.0f);
        juce::MemoryBlock state;
        source.getStateInformation (state);
        processor.setStateInformation (state.getData(), (int) state.getSize());
    }

    // Runs the message loop, where the reports gathered after a first one go out.
    static void dispatchFor (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    // Declared first, so JUCE is initialised before the other members and any processor in a test
    // body, and shut down after them.
    juce::ScopedJuceInitialiser_GUI messageThread;
    ov::test::TemporaryHome home;
};
} // namespace

TEST_F (EditDoor, EveryEditTellsTheHostOnceAndIsOneStepThatUndoAndRedoTakeExactly)
{
    // A preset file to load, saved from another instance playing program 9.
    {
        OrvikProcessor source;
        source.applyPreset (9);
        ASSERT_TRUE (source.saveUserPreset ("Borrowed"));
    }
    const auto presetFile = OrvikProcessor::getPresetsFolder().getChildFile ("Borrowed.orvik");

    // Calls count steps and slots from 0 while the descriptions count from 1: setStepDegree (6,
    // 12) is "STEP 07  DEGREE 13". Some descriptions are passed in by the caller; those of dice,
    // clear, rotate, program, preset and save come from the processor. Only applying a program
    // leaves a program number.
    const EditCase cases[] = {
        { "degree", [] (OrvikProcessor& p) { p.setStepDegree (6, 12, "STEP 07  DEGREE 13"); }, "STEP 07  DEGREE 13", -1 },
        { "rest", [] (OrvikProcessor& p) { p.setStepDegree (0, ov::restDegree, "STEP 01  REST"); }, "STEP 01  REST", -1 },
        { "velocity", [] (OrvikProcessor& p) { p.setStepValue (ov::layerVelocity, 6, 0.64f, "STEP 07  VELOCITY 64%"); }, "STEP 07  VELOCITY 64%", -1 },
        { "octave", [] (OrvikProcessor& p) { p.setStepValue (ov::layerOctave, 15, 1.0f, "STEP 16  OCTAVE +2 OCT"); }, "STEP 16  OCTAVE +2 OCT", -1 },
        { "key", [] (OrvikProcessor& p) { p.setStepKey (2, false, "STEP 03 OFF"); }, "STEP 03 OFF", -1 },
        { "slot shift", [] (OrvikProcessor& p) { p.setSongSlotShift (4, -3, "SLOT 5  SHIFT -3"); }, "SLOT 5  SHIFT -3", -1 },
        { "slot bars", [] (OrvikProcessor& p) { p.setSongSlotBars (1, 0, "SLOT 2  0 BARS (SKIPPED)"); }, "SLOT 2  0 BARS (SKIPPED)", -1 },
        { "dice", [] (OrvikProcessor& p) { p.diceLayer (ov::layerNote); }, "DICE NOTE", -1 },
        { "dice gate", [] (OrvikProcessor& p) { p.diceLayer (ov::layerGate); }, "DICE GATE", -1 },
        { "clear", [] (OrvikProcessor& p) { p.clearLayer (ov::layerNote); }, "CLEAR NOTE", -1 },
        { "rotate", [] (OrvikProcessor& p) { p.rotateScore (+1); }, "ROTATE RIGHT", -1 },
        { "program", [] (OrvikProcessor& p) { p.applyPreset (7); }, "PROGRAM PENTATONIC RAIN", 7 },
        { "preset", [&] (OrvikProcessor& p) { ASSERT_TRUE (p.loadUserPreset (presetFile)); }, "PRESET BORROWED", -1 },
        { "save", [] (OrvikProcessor& p) { ASSERT_TRUE (p.saveUserPreset ("Mine")); }, "SAVE AS MINE", -1 },
    };

    for (const auto& c : cases)
    {
        // A new processor for each row keeps the history at exactly one step, which the canUndo
        // and canRedo checks below depend on.
        OrvikProcessor processor;
        startFromProgramThreeInF (processor);
        const auto before = stateOf (processor);
        // Attached after the setup, so that restoring the state does not add to the count.
        StateChangeCounter host (processor);

        c.edit (processor);
        const auto after = stateOf (processor);

        EXPECT_NE (after, before) << c.name;
        // The message loop has not run since the edit, so this one report went out during the call
        // itself.
        EXPECT_EQ (host.stateChanges, 1) << c.name;
        EXPECT_EQ (processor.getPresetIndex(), c.programAfter) << c.name;

        EXPECT_EQ (processor.undo(), c.description) << c.name;
        EXPECT_EQ (stateOf (processor), before) << c.name;
        EXPECT_FALSE (processor.canUndo()) << c.name << ": the state the host set is where the history starts";

        EXPECT_EQ (processor.redo(), c.description) << c.name;
        EXPECT_EQ (stateOf (processor), after) << c.name;
        EXPECT_FALSE (processor.canRedo()) << c.name;
    }
}

TEST_F (EditDoor, UndoingALoadBringsBackTheParametersThroughTheHost)
{
    OrvikProcessor processor;
    setParameter (processor, "root", 5.0f);
    setParameter (processor, "h2_speed", 6.0f);
    processor.setStepKey (4, false, "STEP 05 OFF");
    const auto before = stateOf (processor);

    processor.applyPreset (12);
    // Makes sure that program 12 really moves the key away from F; otherwise finding 5 again after
    // the undo would prove nothing.
    ASSERT_NE (processor.getRawParameterValue ("root")->load(), 5.0f);

    dispatchFor (3 * ov::HostStateReporter::intervalMs); // the edits' reports are out
    StateChangeCounter host (processor);
    EXPECT_EQ (processor.undo(), "PROGRAM HYPNOTIC SEVENS");
    EXPECT_EQ (stateOf (processor), before);
    EXPECT_EQ (processor.getRawParameterValue ("root")->load(), 5.0f);
    EXPECT_EQ (processor.getRawParameterValue ("h2_speed")->load(), 6.0f);
    EXPECT_GT (host.parameterChanges, 0) << "the host follows the parameters";
    EXPECT_EQ (host.stateChanges, 1);

    // The step recorded before the load is still there beneath it, so a second undo reaches the
    // key edit and switches step 5 on again.
    EXPECT_EQ (processor.undo(), "STEP 05 OFF");
    EXPECT_TRUE (processor.getScore().stepOn[4].load());
}

TEST_F (EditDoor, AGroupOfEditsIsOneStepAndOneReport)
{
    OrvikProcessor processor;
    const auto before = stateOf (processor);
    StateChangeCounter host (processor);

    // A drag back and forth across the sliders, a hundred passes of sixteen edits.
    processor.beginEditGroup();
    // The values run through 0.0 to 0.9 and differ from pass to pass. The last pass leaves step 3
    // at (99 + 3) % 10 / 10 = 0.2, so the 0.25 set after the loop is one more real change.
    for (int pass = 0; pass < 100; ++pass)
        for (int step = 0; step < ov::numSteps; ++step)
            processor.setStepValue (ov::layerVelocity, step, (float) ((pass + step) % 10) / 10.0f, "STEP");
    processor.setStepValue (ov::layerVelocity, 3, 0.25f, "STEP 04  VELOCITY 25%");
    processor.endEditGroup();

    EXPECT_EQ (host.stateChanges, 1) << "reports in quick succession are gathered";
    dispatchFor (2 * ov::HostStateReporter::intervalMs);
    EXPECT_EQ (host.stateChanges, 2) << "and the last change is reported when the interval is over";
    // The group is named after its last edit, and one undo goes back to the state before the
    // first.
    EXPECT_EQ (processor.undo(), "STEP 04  VELOCITY 25%");
    EXPECT_EQ (stateOf (processor), before);
    EXPECT_FALSE (processor.canUndo());
}

TEST_F (EditDoor, AnEditThatChangesNothingIsNoStepAndNoReport)
{
    OrvikProcessor processor;
    setParameter (processor, "steps", 1.0f);
    StateChangeCounter host (processor);

    processor.rotateScore (+1); // one step long: nothing to rotate

    EXPECT_FALSE (processor.canUndo());
    EXPECT_EQ (host.stateChanges, 0);
    // A rotation that moves nothing also keeps the program number, although a real one drops it.
    EXPECT_EQ (processor.getPresetIndex(), 0);

    // A uniform score with no program left to drop: rotating it, or setting a step to what it holds,
    // leaves the state as it was.
    setParameter (processor, "steps", 16.0f);
    // This edit is recorded and drops the program number, so the calls below have neither a note
    // pattern to move nor a number to clear.
    processor.clearLayer (ov::layerNote);
    dispatchFor (3 * ov::HostStateReporter::intervalMs);
    // Read after the wait, so that a gathered report of the clearing is already in the count and
    // cannot be mistaken for one of the calls below.
    const auto reportsBefore = host.stateChanges;

    processor.rotateScore (-1);
    processor.setStepDegree (3, processor.getScore().degree[3].load(), "STEP 04  DEGREE 1");
    processor.setStepKey (5, true, "STEP 06 ON");
    dispatchFor (3 * ov::HostStateReporter::intervalMs);

    EXPECT_EQ (host.stateChanges, reportsBefore);
    // Had one of the three calls been recorded, its description would come back here instead.
    EXPECT_EQ (processor.undo(), "CLEAR NOTE");
}

TEST_F (EditDoor, TheHistoryHoldsMoreThanAHundredStepsAndANewEditDropsTheRedo)
{
    OrvikProcessor processor;
    const auto fresh = stateOf (processor);

    for (int n = 0; n < 150; ++n)
    {
        const auto step = n % ov::numSteps;
        // Moving up by 2 and wrapping past maxDegree is meant to change the step each time; an
        // edit that changed nothing would leave no entry and break the countdown below.
        const auto next = (processor.getScore().degree[(size_t) step].load() + 2) % (ov::maxDegree + 1);
        processor.setStepDegree (step, next, "EDIT " + juce::String (n));
    }

    for (int n = 149; n >= 0; --n)
        ASSERT_EQ (processor.undo(), "EDIT " + juce::String (n));

    // With nothing left to undo, the call returns an empty text and leaves the state alone.
    EXPECT_EQ (processor.undo(), "");
    EXPECT_EQ (stateOf (processor), fresh);

    // Everything has been undone, so this brings back EDIT 0 alone. The clearing that follows
    // takes the place of EDIT 1 to 149, and the two undos then meet CLEAR NOTE and EDIT 0.
    processor.redo();
    processor.clearLayer (ov::layerNote);
    EXPECT_FALSE (processor.canRedo());
    EXPECT_EQ (processor.undo(), "CLEAR NOTE");
    EXPECT_EQ (processor.undo(), "EDIT 0");
}

TEST_F (EditDoor, AStateTheHostSetsStartsANewHistoryAndIsNotReported)
{
    OrvikProcessor source;
    source.diceLayer (ov::layerNote);
    juce::MemoryBlock saved;
    source.getStateInformation (saved);

    OrvikProcessor processor;
    processor.diceLayer (ov::layerVelocity);
    processor.undo();
    processor.rotateScore (-1);
    StateChangeCounter host (processor);

    processor.setStateInformation (saved.getData(), (int) saved.getSize());

    EXPECT_FALSE (processor.canUndo());
    EXPECT_FALSE (processor.canRedo());
    EXPECT_EQ (processor.undo(), "");
    // The host supplied this state itself, so it is not told that the state changed.
    EXPECT_EQ (host.stateChanges, 0);

    // The history is not part of the saved state.
    juce::MemoryBlock again;
    processor.getStateInformation (again);
    EXPECT_EQ (again, saved);
}

TEST_F (EditDoor, TheEditLayerIsToldToTheHostButIsNoStep)
{
    OrvikProcessor processor;
    StateChangeCounter host (processor);

    processor.setEditLayer (ov::layerGate);
    processor.setEditLayer (ov::layerGate);

    // The chosen layer is part of what the host is told about, yet unlike an edit of the score it
    // leaves the program number at 0.
    EXPECT_EQ (processor.getEditLayer(), ov::layerGate);
    EXPECT_EQ (host.stateChanges, 1);
    EXPECT_FALSE (processor.canUndo());
    EXPECT_EQ (processor.getPresetIndex(), 0);
}

TEST_F (EditDoor, PlaybackAloneReportsNothing)
{
    OrvikProcessor processor;
    processor.applyPreset (7);
    setParameter (processor, "keys", 1.0f);
    setParameter (processor, "song", 1.0f);
    // Attached once the program and the switches are set, so whatever it counts comes from
    // playing.
    StateChangeCounter host (processor);

    ov::render::TransportPlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (48000.0, 480);
    juce::AudioBuffer<float> audio (2, 480);
    // A block of 480 samples at 48 kHz lasts 10 ms, which at 120 bpm is 0.02 quarter notes, the
    // amount the loop adds per block.
    double ppq = 0.0;

    // One second of playing, a KEYS note now and then shifting the sequence.
    for (int block = 0; block < 100; ++block, ppq += 0.02)
    {
        juce::MidiBuffer midi;
        // True for blocks 10, 35, 60 and 85, which send notes 78, 79, 76 and 77, each at sample 7
        // of its block.
        if (block % 25 == 10)
            midi.addEvent (juce::MidiMessage::noteOn (1, 76 + block % 4, (juce::uint8) 100), 7); // above the root's octave
        playHead.set (true, 120.0, 4, 4, ppq);
        processor.processBlock (audio, midi);
    }

    // The play head is declared after the processor and so is destroyed before it; detaching it
    // leaves no dangling pointer.
    processor.setPlayHead (nullptr);
    // Shows that the notes had an effect, without which the absence of reports would mean little.
    EXPECT_NE (processor.getEngineStatus().keysShift.load(), 0) << "KEYS moved the sequence";
    EXPECT_EQ (host.stateChanges, 0);
    EXPECT_FALSE (processor.canRedo());
    EXPECT_EQ (processor.undo(), "PROGRAM PENTATONIC RAIN") << "playing recorded no step";
}

#pragma once

#include "EditHistory.h"
#include "HostStateReporter.h"
#include "Lv2Transport.h"
#include "MessageThreadHold.h"
#include "ParameterMirror.h"
#include "engine/Engine.h"
#include "engine/Score.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The processor the host drives: owns the parameters, the score, the engine and the program bookkeeping.
// It makes no sound; all it writes is MIDI.
//
// Aligned to a memory page, so that everything a block touches of it (the base class's play head, the
// score, the engine, the parameter snapshot) lies in one page: a block that comes to it cold needs one
// address translation for all of its own data.
class alignas (4096) OrvikProcessor : public juce::AudioProcessor
{
public:
    OrvikProcessor();
    // Takes the instance apart with the message thread held, whatever thread the host destroys it on.
    ~OrvikProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<double>& audio, juce::MidiBuffer& midi) override;
    // The output is silence at either precision, so hosts that process in 64 bit need no conversion.
    bool supportsDoublePrecisionProcessing() const override { return true; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    void reset() override {}
    juce::AudioProcessorEditor* createEditor() override; // the plug-in's entry file, with the panel
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Keeps something the editor will want (its artwork, made in the background) for as long as this
    // instance lives. The plug-in's entry point gives it to an instance made in a host.
    void keepForEditor (std::shared_ptr<void> resources) { editorResources = std::move (resources); }

    //==============================================================================
    // Edits of the saved state that are not host parameters: the one door the editor uses (message
    // thread). Each stores its change with one atomic store per field, drops the program number where
    // it changes the score, tells the host (HostStateReporter) and is one undo step, or part of the
    // step left open between beginEditGroup and endEditGroup. `description` names the step on the
    // panel's message line ("STEP 07  VELOCITY 64%").

    /** A step's degree (0..14) or REST (-1). */
    void setStepDegree (int step, int degree, const juce::String& description);
    /** A step's value (0..1, put on the saved state's four-decimal grid) on one of the layers
        VELOCITY to OCTAVE. */
    void setStepValue (int layer, int step, float value, const juce::String& description);
    void setStepKey (int step, bool on, const juce::String& description);
    void setSongSlotShift (int slot, int shift, const juce::String& description);
    void setSongSlotBars (int slot, int bars, const juce::String& description);

    void diceLayer (int layer);
    void clearLayer (int layer);
    void rotateScore (int direction);

    /** Loads a factory program (clamped to the table); one undo step that takes back parameters too. */
    void applyPreset (int index);
    static juce::File getPresetsFolder();
    /** Writes the state as a user preset and relabels it with the saved name; a failed write changes
        nothing. */
    bool saveUserPreset (const juce::String& name);
    /** Loads a user preset file; one undo step that takes back parameters too. A file that does not
        load changes nothing. */
    bool loadUserPreset (const juce::File& file);

    /** The layer shown at EDIT. It is saved, so the host hears of it; it is no undo step of its own. */
    void setEditLayer (int layer);

    /** Moves the "shift" parameter by delta scale steps (clamped), as one host gesture. */
    void nudgeShift (int delta);

    /** Edits made between these two calls are one undo step (a drag). Calls may nest. */
    void beginEditGroup();
    void endEditGroup();

    /** Takes back or does again the last step; returns its description, empty when there was none. */
    juce::String undo();
    juce::String redo();
    bool canUndo() const;
    bool canRedo() const;

    //==============================================================================
    juce::ValueTree buildStateTree();
    void applyStateTree (const juce::ValueTree& tree);

    //==============================================================================
    // Readings (any thread; each is an atomic load or a copy under a lock).
    juce::String getPresetName() const;
    int getPresetIndex() const noexcept { return presetIndex.load(); }
    int getEditLayer() const noexcept { return editLayer.load(); }
    /** Goes up with every loaded program or state and every undo or redo. */
    int getStateRevision() const noexcept { return stateRevision.load(); }
    const ov::Score& getScore() const noexcept { return score; }
    const ov::Engine& getEngine() const noexcept { return engine; }
    const ov::EngineStatus& getEngineStatus() const noexcept { return engine.getStatus(); }
    juce::RangedAudioParameter* findParameter (const juce::String& id) const;
    const std::atomic<float>* getRawParameterValue (const juce::String& id) const;

    // The host tempo in use, 120 until the host gives one.
    double getShownTempo() const noexcept { return shownTempo.load (std::memory_order_relaxed); }

    struct TimeSignature
    {
        int numerator = 4;
        int denominator = 4;
    };
    // The host time signature in use, 4/4 until the host gives one (each part held within 1..65535).
    TimeSignature getShownTimeSignature() const noexcept;

    /** How many times the host has been told of a state change that is not a parameter. */
    int getHostStateReports() const noexcept { return hostStateReporter.reportsSent(); }

private:
    std::optional<ov::HostPosition> readHostPosition() const noexcept;
    ov::HostPosition positionForBlock (int numSamples) noexcept;
    void runEngine (int numSamples, juce::MidiBuffer& midi) noexcept;

    void setPresetName (const juce::String& newName);
    void writeProgram (int program);

    enum class EditScope
    {
        score,     // the score and program bookkeeping; drops the program number
        wholeState // a load: parameters too; the program number is what the load sets
    };

    // Runs `change` (which returns whether it changed anything) as one edit through the door.
    void edit (const juce::String& description, EditScope scope, const std::function<bool()>& change);
    ov::EditableState captureState (bool withParameters) const;
    void restoreState (const ov::EditableState& state);
    void closeOpenStep();
    // Undo (backwards) or redo (forwards): the step's description, empty when there is none.
    juce::String walkHistory (bool forward);
    void clearHistory();

    // Declared first, so it is let go last: every member below is destroyed while no timer or callback
    // of the message thread runs (the parameter store's and the host-state reporter's timers).
    ov::MessageThreadHold teardownHold;

    juce::AudioProcessorValueTreeState parameters;
    ov::Score score;
    ov::Engine engine;

    // Written by every block, next to the engine's status.
    std::atomic<double> shownTempo { ov::defaultBpm };
    // Numerator and denominator in one value, so a reader never sees half of a change.
    static std::uint32_t packTimeSignature (int numerator, int denominator) noexcept;
    std::atomic<std::uint32_t> shownTimeSignature { packTimeSignature (4, 4) };

    std::atomic<int> stateRevision { 0 };
    std::atomic<int> presetIndex { 0 };
    std::atomic<int> editLayer { 0 };
    int diceCounter = 0;

    juce::String presetName { "Orvik" };
    juce::CriticalSection presetNameLock;
    ov::ParameterMirror parameterMirror;
    ov::PositionBetweenReports positionBetweenReports;

    // The undo history and the step an edit group holds open. The host may clear the history from its
    // own thread (setStateInformation), so both are used under the lock.
    juce::CriticalSection historyLock;
    ov::EditHistory history;
    std::optional<ov::EditStep> openStep;
    int editGroupDepth = 0;
    ov::HostStateReporter hostStateReporter { *this };

    // What the instance keeps ready for its editor while the editor is closed (see keepForEditor).
    std::shared_ptr<void> editorResources;

    friend struct ProcessorTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikProcessor)
};

#pragma once

#include "Lv2Transport.h"
#include "ParameterMirror.h"
#include "engine/Engine.h"
#include "engine/Score.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace ov::ui
{
class ArtworkPreparation;
}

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
    ~OrvikProcessor() override = default;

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
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // Editor-facing operations (message thread).
    void applyPreset (int index);
    void nudgeShift (int delta);
    void diceLayer (int layer);
    void clearLayer (int layer);
    void rotateScore (int direction);
    static juce::File getPresetsFolder();
    bool saveUserPreset (const juce::String& name);
    bool loadUserPreset (const juce::File& file);

    juce::ValueTree buildStateTree();
    void applyStateTree (const juce::ValueTree& tree);

    juce::String getPresetName() const;
    void setPresetName (const juce::String& newName);

    // The host tempo in use, 120 until the host gives one.
    double getShownTempo() const noexcept { return shownTempo.load (std::memory_order_relaxed); }

    //==============================================================================
    juce::AudioProcessorValueTreeState parameters;
    ov::Score score;
    ov::Engine engine;

private:
    // Written by every block, next to the engine's status.
    std::atomic<double> shownTempo { ov::defaultBpm };

public:
    std::atomic<int> stateRevision { 0 };
    std::atomic<int> presetIndex { 0 };
    std::atomic<int> editLayer { 0 };
    int diceCounter = 0;

private:
    std::optional<ov::HostPosition> readHostPosition() const noexcept;
    ov::HostPosition positionForBlock (int numSamples) noexcept;
    void runEngine (int numSamples, juce::MidiBuffer& midi) noexcept;

    juce::String presetName { "Orvik" };
    juce::CriticalSection presetNameLock;
    ov::ParameterMirror parameterMirror;
    ov::PositionBetweenReports positionBetweenReports;

    // In a host, the editor's artwork is made in the background while the editor is still closed.
    std::shared_ptr<ov::ui::ArtworkPreparation> artworkPreparation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikProcessor)
};

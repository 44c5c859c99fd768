#pragma once

#include "plugin/OrvikProcessor.h"

#include <vector>

namespace ov::torture
{

// Counts of what the operations did over a run.
struct OperationCounts
{
    juce::int64 parameterWrites = 0, headSwitches = 0, headMoves = 0, programs = 0, presetFiles = 0, hostStates = 0, scoreEdits = 0,
                wholeScoreEdits = 0, keysInputs = 0, stateSaves = 0;

    juce::int64 total() const noexcept
    {
        return parameterWrites + headSwitches + headMoves + programs + presetFiles + hostStates + scoreEdits + wholeScoreEdits + keysInputs
               + stateSaves;
    }
};

// One MIDI message for the plug-in's input, placed at a fraction of the next block.
struct InputMessage
{
    float where = 0.0f;
    juce::uint8 bytes[3] {};
};

// Everything besides the transport that a host, a user at the panel or a keyboard does to the plug-in:
// host parameter writes (any normalised value), heads switched and moved to other channels, factory programs, user preset files,
// host states (some damaged), single score edits (a few out of range), DICE, CLEAR and rotate, and notes
// played in for KEYS. Each operation is applied alike to two processors, so their outputs can be
// compared; saving the state checks that both hold the same.
class TwinOperations
{
public:
    TwinOperations (OrvikProcessor& subject, OrvikProcessor& twin, juce::Random& random);

    // Applies one random operation; notes for KEYS are added to `input`. Returns what went wrong, if anything.
    juce::String applyOne (std::vector<InputMessage>& input);

    const OperationCounts& counts() const noexcept { return counted; }

private:
    void makeMaterial();
    void writeParameter();
    void switchHead();
    void moveHead();
    void loadProgram();
    void loadPresetFile();
    void loadHostState();
    void editScoreElement();
    void editWholeScore();
    void playKeys (std::vector<InputMessage>& input);
    juce::String saveState();

    template <typename Fn>
    void onBoth (Fn&& fn)
    {
        fn (a);
        fn (b);
    }

    OrvikProcessor& a;
    OrvikProcessor& b;
    juce::Random& rng;
    std::vector<juce::File> presetFiles;
    std::vector<juce::MemoryBlock> hostStates;
    OperationCounts counted;
};

} // namespace ov::torture

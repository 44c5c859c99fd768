#pragma once

#include "plugin/OrvikProcessor.h"

// What tests reach inside the processor to set up a state directly, without going through the edit
// operations (which record undo steps and tell the host). Tests that stand for the editor use the
// edit operations instead, as the panel does.
struct ProcessorTestAccess
{
    static ov::Score& score (OrvikProcessor& p) { return p.score; }
    static std::atomic<int>& presetIndex (OrvikProcessor& p) { return p.presetIndex; }
    static std::atomic<int>& stateRevision (OrvikProcessor& p) { return p.stateRevision; }
    static int diceCounter (const OrvikProcessor& p) { return p.diceCounter; }
    static juce::AudioProcessorValueTreeState& parameters (OrvikProcessor& p) { return p.parameters; }
    static void setPresetName (OrvikProcessor& p, const juce::String& name) { p.setPresetName (name); }
};

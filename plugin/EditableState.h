#pragma once

#include "engine/ScoreSnapshot.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace ov
{

// Everything of the saved state that is not a host parameter (the score, the program number and name,
// the layer shown at EDIT), and, for the edits that load a whole state, every parameter's normalised
// value in host order.
struct EditableState
{
    ScoreSnapshot score;
    int presetIndex = -1;
    juce::String presetName;
    int editLayer = 0;
    std::vector<float> parameterValues; // empty: the step leaves the parameters alone

    bool operator== (const EditableState& other) const
    {
        return score == other.score && presetIndex == other.presetIndex && presetName == other.presetName
               && editLayer == other.editLayer && parameterValues == other.parameterValues;
    }

    bool operator!= (const EditableState& other) const { return ! operator== (other); }
};

// One undoable step: what it is called on the message line, the state before it and after it.
struct EditStep
{
    juce::String description;
    EditableState before, after;
};

} // namespace ov

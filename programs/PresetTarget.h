#pragma once

#include "engine/Score.h"

#include <juce_core/juce_core.h>

namespace ov
{

// What a factory program writes into: parameters by ID (in their own units) and the score's degrees.
struct PresetTarget
{
    Score* score = nullptr;

    virtual ~PresetTarget() = default;

    // Sets one parameter to a value in its own units; an unknown ID is ignored.
    virtual void set (const juce::String& parameterID, float value) = 0;
};

} // namespace ov

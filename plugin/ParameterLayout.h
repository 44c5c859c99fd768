#pragma once

#include "engine/Vocabulary.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ov
{

// The flat layout of the 41 host parameters, in the host order of allParameterIds().
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

// Value texts shared by the layout and the panel.
juce::String percentText (float value);
juce::String shiftStepsText (int value);
juce::String octaveText (int value);

} // namespace ov

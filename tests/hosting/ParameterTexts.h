#pragma once

#include <juce_core/juce_core.h>

namespace ov::hosting
{

// The value text the plug-in gives a parameter, by the parameter's host name, at normalised value `v`:
// choice texts, whole numbers, percentages, signed steps and octaves, and On/Off for switches.
juce::String expectedValueText (const juce::String& parameterName, float v);

// Whether the parameter is a list of choices or a switch (the kinds an LV2 host shows by their labels).
bool isEnumerated (const juce::String& parameterName);

} // namespace ov::hosting

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ov::render
{

// The factory programs, one a line: NUMBER, CATEGORY and NAME, tab-separated, in the program table's order.
juce::String programListText();

// The processor's parameters, one a line in host order: ID, NAME, RANGE (LOW..HIGH in the units --set
// takes), DEFAULT and, for a choice, its value texts separated by '|', tab-separated.
juce::String parameterListText (juce::AudioProcessor& processor);

} // namespace ov::render

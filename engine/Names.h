#pragma once

#include <juce_core/juce_core.h>

namespace ov
{

// "C", "C#", ... "B": index = pitch class and value of the "root" parameter.
const juce::StringArray& noteNames();

// The nine scale names in scale-table order.
const juce::StringArray& scaleNames();

// Layer names in layer-number order: NOTE, VELOCITY, CHANCE, GATE, RATCHET, OCTAVE.
const juce::StringArray& layerNames();

// "0", "+5", "-3".
juce::String signedText (int value);

// Name of a MIDI note with C3 = 60, e.g. "C#3", "A-1".
juce::String midiNoteName (int note);

} // namespace ov

#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace ov::midifile
{

// Standard MIDI File meta events, written byte for byte.

// FF 03 len text: the track's name, in UTF-8.
juce::MidiMessage trackNameEvent (const juce::String& name);

// FF 58 04 nn dd cc bb: numerator, denominator as a power of two, 24 MIDI clocks per metronome click,
// 8 notated 32nd notes per quarter note. The denominator must be one isWritableDenominator accepts.
juce::MidiMessage timeSignatureEvent (int numerator, int denominator);

// A file states the denominator as a power of two: 1, 2, 4, ... 64 here.
bool isWritableDenominator (int denominator) noexcept;

} // namespace ov::midifile

#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The texts the panel writes on its message line, and the small rules behind them, as plain
// functions of the values they show.
namespace ov::ui
{
/** "NOTE" .. "OCTAVE" for layers 0..5; below 0 reads as NOTE, above 5 as OCTAVE. */
juce::String layerName (int layer);

/** "SHIFT +2 STEPS", "SHIFT -1 STEP", with "  AT NEXT BAR" while a bar-synchronised change waits. */
juce::String shiftMessage (int shift, bool waitsForBar);

/** "HEAD B ON" / "HEAD B OFF". */
juce::String headMessage (int head, bool on);

/** The four heads' notes while the transport runs ("A C3    B --    C G#3   D A#1"), else the
    stopped line. A negative note is a silent head. */
juce::String statusLine (bool running, const std::array<int, 4>& headNotes);

/** The program the < and > keys go to: wraps over the 15 factory programs; with no factory program
    current, > starts at the first and < at the last. */
int programStepTarget (int presetIndex, int delta) noexcept;

/** "TECHNO  SWING HOUSE": category and name of a factory program. */
juce::String programMessage (int program);
} // namespace ov::ui

#pragma once

#include "engine/Score.h"

#include <juce_core/juce_core.h>

namespace ov
{

// Whole-score edits behind the DICE, CLEAR and rotate keys. Each step field is written with its own
// atomic store, so the audio thread may read a score half way through one of these edits.

// The saved state keeps four decimals of a layer value. Values put on that grid before they are stored
// read back exactly from a saved project or preset, so the restored score plays the same notes (gate
// lengths, accents, chances) as the live one. Rolled values and values set on the panel use it.
float onSavedGrid (float value);

// Rolls new values for one layer (0 NOTE .. 5 OCTAVE, clamped) from a generator seeded with `seed`.
// NOTE rolls a motif into `degree` and switches every step key on; the other layers roll their row.
void diceLayer (Score& score, int layer, juce::int64 seed);

// Resets one layer (clamped to 0..5) to its default on all sixteen steps; NOTE sets every degree to
// the root and every step key on.
void clearLayer (Score& score, int layer);

// Moves the first `length` steps (clamped to 16) one place right (+1) or left (-1), wrapping inside
// that range; steps from `length` on stay where they are. A length below 2 leaves the score alone.
// Returns whether the rotation was applied.
bool rotateScore (Score& score, int length, int direction);

} // namespace ov

#pragma once

#include <array>
#include <cstddef>

namespace ov
{

constexpr int numScales = 9;
constexpr int maxScaleNotes = 7;

// One row of the scale table: the number of notes per octave, then the intervals in semitones
// above the root (strictly ascending, starting at 0; unused cells are zero).
struct ScaleRow
{
    int count;
    std::array<int, maxScaleNotes> intervals;
};

extern const std::array<ScaleRow, numScales> scaleTable;

// The table row for `scale`, clamped into 0..8.
const ScaleRow& scaleRow (int scale) noexcept;

int clampScaleIndex (int scale) noexcept;

} // namespace ov

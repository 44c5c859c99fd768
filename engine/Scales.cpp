/*
 * Holds the interval table behind the pitch and KEYS calculations; lookups clamp the index, so an
 * out-of-range scale gives the first or last row.
 */
#include "Scales.h"

#include "HotPath.h"

#include <algorithm>

namespace ov
{

// Row order matches scaleNames(). The zeros ending the five-note rows are filler, which count
// keeps out of use.
const std::array<ScaleRow, numScales> scaleTable { {
    { 7, { 0, 2, 4, 5, 7, 9, 11 } }, // Major
    { 7, { 0, 2, 3, 5, 7, 8, 10 } }, // Minor
    { 7, { 0, 2, 3, 5, 7, 9, 10 } }, // Dorian
    { 7, { 0, 1, 3, 5, 7, 8, 10 } }, // Phrygian
    { 7, { 0, 2, 4, 6, 7, 9, 11 } }, // Lydian
    { 7, { 0, 2, 4, 5, 7, 9, 10 } }, // Mixolydian
    { 7, { 0, 2, 3, 5, 7, 8, 11 } }, // Harmonic Minor
    { 5, { 0, 2, 4, 7, 9, 0, 0 } },  // Major Pent
    { 5, { 0, 3, 5, 7, 10, 0, 0 } }, // Minor Pent
} };

OV_HOT_PATH int clampScaleIndex (int scale) noexcept
{
    return std::clamp (scale, 0, numScales - 1);
}

OV_HOT_PATH const ScaleRow& scaleRow (int scale) noexcept
{
    return scaleTable[(size_t) clampScaleIndex (scale)];
}

} // namespace ov

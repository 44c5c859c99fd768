#pragma once

#include "PresetTarget.h"

#include <initializer_list>

namespace ov
{

// The vocabulary every factory program is written in.
class ProgramWriter
{
public:
    explicit ProgramWriter (PresetTarget& targetToUse) noexcept : target (targetToUse) {}

    void set (const char* parameterID, float value);

    // Switches head 0..3 on and sets its speed, direction, octave, chance and velocity, in that order.
    void head (int head, int speed, int dir, int oct, float chance, int vel);

    void headOff (int head);

    // One-based scale degrees, 0 = rest: entry v gives degree v - 1 (at most 14), v <= 0 a rest.
    // Steps beyond the list become rests; entries beyond 16 are ignored.
    void notes (std::initializer_list<int> oneBasedDegrees);

private:
    PresetTarget& target;
};

} // namespace ov

#pragma once

#include "ProgramWriter.h"

namespace ov
{

using ProgramBuilder = void (*) (ProgramWriter&);

struct ProgramInfo
{
    const char* name;
    const char* category;
    ProgramBuilder build;
};

namespace programs
{
constexpr int count = 15;

// Row 0 for negative indices, row min(i, 14) otherwise.
juce::String name (int index);
juce::String category (int index);

// Runs the builder of row clamp(index, 0, 14).
void build (int index, ProgramWriter& writer);
} // namespace programs

} // namespace ov

#pragma once

#include <juce_core/juce_core.h>

namespace ov
{
/** Moves `source` onto `target` in one step of the file system, replacing a file already there; the old
    file is never deleted first. False when the move failed (both files are then as they were). */
bool moveFileOver (const juce::File& source, const juce::File& target);
} // namespace ov

#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace ov
{

// The bytes of a small file read as outside input: only a regular file is opened (a FIFO would block
// the reading thread, a device would never end), and a file over `maxBytes` is not read into memory.
// Anything refused, unreadable or too large gives an empty block.
juce::MemoryBlock readLimitedRegularFile (const juce::File& file, size_t maxBytes);

} // namespace ov

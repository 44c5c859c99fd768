#pragma once

#include <juce_core/juce_core.h>

namespace ov
{

// Replaces the content of `target` with `data` without ever leaving it half written: the bytes go to a
// hidden temporary file in the same folder, are flushed to disk and read back, and only a complete copy
// is renamed over the target. On any failure the temporary file is removed, the target (if it existed)
// keeps its old content byte for byte, and the result is false.
bool replaceFileContent (const juce::File& target, const juce::MemoryBlock& data);

} // namespace ov

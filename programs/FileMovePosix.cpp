#include "FileMove.h"

#include <cstdio>

namespace ov
{
// rename() swaps the directory entry in one step. JUCE's move falls back to deleting the target and
// copying, which could lose the old file when the copy fails.
bool moveFileOver (const juce::File& source, const juce::File& target)
{
    return std::rename (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
}
} // namespace ov

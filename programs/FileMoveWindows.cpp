#include "FileMove.h"

#include <windows.h>

namespace ov
{
// Replaces the directory entry in one step on the same volume (the source is always a sibling of the
// target here), and returns only once the move is on disk.
bool moveFileOver (const juce::File& source, const juce::File& target)
{
    return ::MoveFileExW (source.getFullPathName().toWideCharPointer(), target.getFullPathName().toWideCharPointer(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
           != FALSE;
}
} // namespace ov

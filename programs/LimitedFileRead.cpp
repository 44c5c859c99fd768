/*
 * Checks the file type before opening, then reads with a cap and drops the result if the cap was
 * passed.
 */
#include "LimitedFileRead.h"

#include <filesystem>

namespace ov
{

namespace
{
bool isRegularFile (const juce::File& file)
{
    // With an error_code, a failed query such as a missing path gives false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file (file.getFullPathName().toStdString(), error);
}
} // namespace

juce::MemoryBlock readLimitedRegularFile (const juce::File& file, size_t maxBytes)
{
    juce::MemoryBlock bytes;

    if (! isRegularFile (file))
        return bytes;

    juce::FileInputStream in (file);

    // The one extra byte tells a file of exactly maxBytes, which is kept, from a longer one.
    if (in.openedOk())
        in.readIntoMemoryBlock (bytes, (ssize_t) maxBytes + 1);

    if (bytes.getSize() > maxBytes)
        bytes.reset();

    return bytes;
}

} // namespace ov

#include "LimitedFileRead.h"

#include <filesystem>

namespace ov
{

namespace
{
bool isRegularFile (const juce::File& file)
{
    std::error_code error;
    // The path as UTF-8 on every platform: on Windows a narrow path would be read in the ANSI code page.
    return std::filesystem::is_regular_file (std::filesystem::u8path (file.getFullPathName().toStdString()), error);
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

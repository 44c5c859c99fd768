#include "SafeFileWrite.h"

#if ! JUCE_WINDOWS
 #include <cstdio>
#endif

namespace ov
{

namespace
{
juce::File makeTemporarySibling (const juce::File& target)
{
    // Hidden, and without the target's extension, so a save that is cut short never shows up as a file
    // of the target's kind.
    const auto stem = ".saving-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
    return target.getParentDirectory().getNonexistentChildFile (stem, ".tmp", false);
}

bool writeAndFlush (const juce::File& file, const juce::MemoryBlock& data)
{
    juce::FileOutputStream out (file);

    if (! out.openedOk())
        return false;

    // FileOutputStream::flush() does not report a short write of its buffer, so the status alone is
    // not trusted; the caller reads the file back as well.
    const auto written = out.write (data.getData(), data.getSize());
    out.flush();
    return written && out.getStatus().wasOk();
}

bool holdsExactly (const juce::File& file, const juce::MemoryBlock& data)
{
    if (file.getSize() != (juce::int64) data.getSize())
        return false;

    juce::MemoryBlock readBack;
    return file.loadFileAsData (readBack) && readBack == data;
}

bool moveOver (const juce::File& source, const juce::File& target)
{
   #if JUCE_WINDOWS
    return source.replaceFileIn (target);
   #else
    // rename() swaps the directory entry in one step. JUCE's move falls back to deleting the target and
    // copying, which could lose the old file when the copy fails.
    return std::rename (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
   #endif
}
} // namespace

bool replaceFileContent (const juce::File& target, const juce::MemoryBlock& data)
{
    if (target == juce::File())
        return false;

    const auto temporary = makeTemporarySibling (target);

    if (writeAndFlush (temporary, data) && holdsExactly (temporary, data) && moveOver (temporary, target))
        return true;

    temporary.deleteFile();
    return false;
}

} // namespace ov

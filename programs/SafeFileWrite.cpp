#include "SafeFileWrite.h"

#include "FileMove.h"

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
} // namespace

bool replaceFileContent (const juce::File& target, const juce::MemoryBlock& data)
{
    if (target == juce::File())
        return false;

    const auto temporary = makeTemporarySibling (target);

    if (writeAndFlush (temporary, data) && holdsExactly (temporary, data) && moveFileOver (temporary, target))
        return true;

    temporary.deleteFile();
    return false;
}

} // namespace ov

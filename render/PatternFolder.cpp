#include "PatternFolder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace ov::render
{

juce::File patternFolder()
{
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    return temp.getChildFile ("orvik-patterns-" + juce::String ((juce::int64) ::getuid()));
}

bool preparePatternFolder (const juce::File& folder)
{
    if (folder.createDirectory().failed() || ! folder.isDirectory() || folder.isSymbolicLink())
        return false;

    return ::chmod (folder.getFullPathName().toRawUTF8(), S_IRWXU) == 0;
}

PatternFolderKeeper::PatternFolderKeeper (juce::File folderToKeep) : kept (std::move (folderToKeep))
{
    if (kept.isDirectory() && ! kept.isSymbolicLink())
        for (const auto& entry : kept.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            entry.deleteRecursively (false);
}

PatternFolderKeeper::~PatternFolderKeeper()
{
    if (kept.isDirectory() && ! kept.isSymbolicLink())
        kept.deleteRecursively (false);
}

} // namespace ov::render

#include "PatternFolder.h"

#include "PatternFolderPlatform.h"

namespace ov::render
{
namespace
{
juce::String processName (juce::int64 processId)
{
    return juce::String (processId);
}

// A folder named like a process ID whose process is gone.
bool isFolderOfAnEndedProcess (const juce::File& entry)
{
    const auto name = entry.getFileName();
    if (! entry.isDirectory() || name.isEmpty() || ! name.containsOnly ("0123456789") || name.length() > 9)
        return false;

    return ! platform::processIsRunning (name.getLargeIntValue());
}

bool isFolderOfAnotherProcess (const juce::File& entry, const juce::File& own)
{
    return entry.isDirectory() && entry != own && entry.getFileName().containsOnly ("0123456789")
           && ! isFolderOfAnEndedProcess (entry);
}
} // namespace

juce::File patternFolder()
{
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    return temp.getChildFile ("orvik-patterns-" + platform::userIdText());
}

juce::File processPatternFolder()
{
    return patternFolder().getChildFile (processName (platform::thisProcessId()));
}

bool preparePatternFolder (const juce::File& folder)
{
    if (folder.createDirectory().failed() || ! folder.isDirectory() || folder.isSymbolicLink())
        return false;

    return platform::makePrivateToOwner (folder);
}

bool prepareProcessPatternFolder (const juce::File& processFolder)
{
    return preparePatternFolder (processFolder.getParentDirectory()) && preparePatternFolder (processFolder);
}

PatternFolderKeeper::PatternFolderKeeper (juce::File userFolder)
    : shared (std::move (userFolder)), own (shared.getChildFile (processName (platform::thisProcessId())))
{
    if (! shared.isDirectory() || shared.isSymbolicLink())
        return;

    // This process has only just started using the folder: a folder under its own ID is a dead
    // process's, whose ID came round again.
    for (const auto& entry : shared.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        if (! isFolderOfAnotherProcess (entry, own))
            entry.deleteRecursively (false);
}

PatternFolderKeeper::~PatternFolderKeeper()
{
    if (! shared.isDirectory() || shared.isSymbolicLink())
        return;

    own.deleteRecursively (false);
    shared.deleteFile(); // only when empty: another process's folder keeps it
}

} // namespace ov::render

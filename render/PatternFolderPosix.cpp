#include "PatternFolderPlatform.h"

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace ov::render::platform
{
juce::int64 thisProcessId()
{
    return (juce::int64) ::getpid();
}

bool processIsRunning (juce::int64 processId)
{
    // EPERM means the process exists but belongs to someone else.
    return processId > 0 && (::kill ((pid_t) processId, 0) == 0 || errno != ESRCH);
}

juce::String userIdText()
{
    return juce::String ((juce::int64) ::getuid());
}

bool makePrivateToOwner (const juce::File& folder)
{
    return ::chmod (folder.getFullPathName().toRawUTF8(), S_IRWXU) == 0;
}
} // namespace ov::render::platform

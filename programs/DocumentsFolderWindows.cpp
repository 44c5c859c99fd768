#include "DocumentsFolder.h"

#include <windows.h>
#include <shlobj.h>

namespace ov
{
namespace
{
// Room for the longest path the shell hands out, twice over.
constexpr int documentsPathCapacity = 520;
} // namespace

// The shell's Documents folder (CSIDL_PERSONAL), asked for without creating it. It is taken as the shell
// names it even before it exists (CSIDL_FLAG_DONT_VERIFY): saving a preset makes the folders below it.
// When the shell names none there is no folder, rather than one below the root of whatever drive the
// host happens to run from, where presets would be shared with every user and lost to the next session
// started from another drive.
juce::File userDocumentsFolder()
{
    WCHAR path[documentsPathCapacity] {};

    if (::SHGetFolderPathW (nullptr, CSIDL_PERSONAL | CSIDL_FLAG_DONT_VERIFY, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK
        || path[0] == 0)
        return {};

    const juce::String text (path);
    return juce::File::isAbsolutePath (text) ? juce::File (text) : juce::File();
}
} // namespace ov

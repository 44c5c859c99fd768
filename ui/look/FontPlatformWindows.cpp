#include "ui/look/FontPlatform.h"

#include <windows.h>

#include <vector>

namespace ov::ui::platform
{
// Asks for the length first, then reads the value into a buffer of that size.
juce::String environmentVariable (const char* name)
{
    const juce::String wideName (name);
    const auto length = ::GetEnvironmentVariableW (wideName.toWideCharPointer(), nullptr, 0);

    if (length == 0)
        return {};

    std::vector<WCHAR> value (length);
    const auto copied = ::GetEnvironmentVariableW (wideName.toWideCharPointer(), value.data(), length);

    if (copied == 0 || copied >= length)
        return {};

    return juce::String (value.data(), (size_t) copied);
}

// Windows' own family, not looked for: a missing one is left to JUCE's font fallback.
juce::String secondFamily (const FontRole& role, const juce::StringArray&)
{
    return role.windowsSecond;
}
} // namespace ov::ui::platform

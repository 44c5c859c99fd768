#include "ui/look/FontPlatform.h"

namespace ov::ui::platform
{
juce::String environmentVariable (const char* name)
{
    return juce::SystemStats::getEnvironmentVariable (name, {});
}

// The second family is the fallback itself, so forcing the fallback does not rule it out; without it,
// JUCE's default sans or monospaced family.
juce::String secondFamily (const FontRole& role, const juce::StringArray& installed)
{
    if (installed.contains (role.otherSecond, false))
        return role.otherSecond;

    return role.monospaced ? juce::Font::getDefaultMonospacedFontName() : juce::Font::getDefaultSansSerifFontName();
}
} // namespace ov::ui::platform

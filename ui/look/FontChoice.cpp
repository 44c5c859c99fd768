/*
 * Picks a role's font family: its first one if that is installed and the fallback is not forced,
 * else whatever the platform's secondFamily() returns.
 */
#include "ui/look/FontChoice.h"

#include "ui/look/FontPlatform.h"

namespace ov::ui
{
bool isFamilyInstalled (const juce::String& family, bool fallbackForced, const juce::StringArray& installed)
{
    // The false turns off ignoring case, so "menlo" does not match "Menlo".
    return ! fallbackForced && installed.contains (family, false);
}

juce::String chooseFamily (const FontRole& role, bool fallbackForced, const juce::StringArray& installed)
{
    if (isFamilyInstalled (role.first, fallbackForced, installed))
        return role.first;

    return platform::secondFamily (role, installed);
}

bool isFontFallbackForced()
{
    static const bool forced = platform::environmentVariable ("ORVIK_FONT_FALLBACK").isNotEmpty();
    return forced;
}

const juce::StringArray& installedFamilies()
{
    static const juce::StringArray names = juce::Font::findAllTypefaceNames();
    return names;
}
} // namespace ov::ui

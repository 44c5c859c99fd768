/*
 * Picks a font family for a role from the names installed on the system, with an environment
 * variable that can rule out the first choice. The variable and the list of names are each read
 * once, so later changes count only after a restart.
 */
#include "ui/look/FontChoice.h"

namespace ov::ui
{
bool isFamilyInstalled (const juce::String& family, bool fallbackForced, const juce::StringArray& installed)
{
    // The false asks for a match in exact case.
    return ! fallbackForced && installed.contains (family, false);
}

juce::String chooseFamily (const FontRole& role, bool fallbackForced, const juce::StringArray& installed)
{
    if (isFamilyInstalled (role.first, fallbackForced, installed))
        return role.first;

   #if JUCE_WINDOWS
    juce::ignoreUnused (installed);
    return role.windowsSecond;
   #else
    // The second family is the fallback itself, so forcing the fallback does not rule it out.
    if (installed.contains (role.otherSecond, false))
        return role.otherSecond;

    // Reached when neither family is installed, so the text still gets a font of the right kind.
    return role.monospaced ? juce::Font::getDefaultMonospacedFontName()
                           : juce::Font::getDefaultSansSerifFontName();
   #endif
}

bool isFontFallbackForced()
{
    // Any text switches it on, even "0".
    static const bool forced =
        juce::SystemStats::getEnvironmentVariable ("ORVIK_FONT_FALLBACK", {}).isNotEmpty();
    return forced;
}

const juce::StringArray& installedFamilies()
{
    static const juce::StringArray names = juce::Font::findAllTypefaceNames();
    return names;
}
} // namespace ov::ui

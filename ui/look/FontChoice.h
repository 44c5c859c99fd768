#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ov::ui
{
/** A font role's families in order of preference: the platform family it is designed for, the
    second family on Windows, and the second family on other systems (from their font packages). */
struct FontRole
{
    const char* first;
    const char* windowsSecond;
    const char* otherSecond;
    bool monospaced;
};

// Roboto Condensed (fonts-roboto-unhinted) rather than OSP-DIN on other systems: OSP-DIN has no '#',
// which the key names (C#, D#, ...) need.
inline constexpr FontRole displayRole { "DIN Alternate", "Bahnschrift", "Roboto Condensed", false };
inline constexpr FontRole monoRole { "Menlo", "Consolas", "JetBrains Mono", true };
inline constexpr const char* labelFamily = "Futura";

/** A family counts as installed when the fallback is not forced and its exact name is listed. */
bool isFamilyInstalled (const juce::String& family, bool fallbackForced, const juce::StringArray& installed);

/** The family a role uses: the first family when installed; else the second family (on Windows
    without testing it); else JUCE's default sans or monospaced family. */
juce::String chooseFamily (const FontRole& role, bool fallbackForced, const juce::StringArray& installed);

/** True when the environment variable ORVIK_FONT_FALLBACK holds any non-empty text (read once). */
bool isFontFallbackForced();

/** The installed font family names, fetched once per process. */
const juce::StringArray& installedFamilies();
} // namespace ov::ui

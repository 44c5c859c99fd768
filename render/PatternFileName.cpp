/*
 * Filters characters first, then trims and shortens, and checks for emptiness last, so a name made
 * only of refused characters also gets the fallback.
 */
#include "PatternFileName.h"

namespace ov::render
{

namespace
{
const char* const fallbackName = "Orvik";
const char* const refusedCharacters = "/\\:*?\"<>|";

bool isKept (juce::juce_wchar c)
{
    return c >= 0x20 && c != 0x7f && ! (c >= 0x80 && c < 0xa0)
           && juce::CharPointer_ASCII (refusedCharacters).indexOf (c) < 0;
}

juce::String keptCharacters (const juce::String& name)
{
    juce::String kept;
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        if (isKept (*p))
            kept += juce::String::charToString (*p);
    return kept;
}
} // namespace

juce::String patternFileName (const juce::String& programName)
{
    // " ..My/Beat" is filtered to " ..MyBeat"; the first trim exposes the dots, and the last
    // removes spaces that followed them.
    auto name = keptCharacters (programName).trim().trimCharactersAtStart (".").trim();
    // The cut can land just after a space, hence the second trim.
    name = name.substring (0, maxPatternNameLength).trimEnd();

    if (name.isEmpty())
        name = fallbackName;

    return name + ".mid";
}

} // namespace ov::render

#pragma once

#include <juce_core/juce_core.h>

namespace ov::render
{

// The name a pattern's MIDI file goes by: the program or preset name made safe as a file name (no path
// separators, control characters or characters other systems refuse in names, no leading dots, trimmed,
// at most maxPatternNameLength characters) and ".mid"; "Orvik.mid" when nothing is left of the name.
juce::String patternFileName (const juce::String& programName);

inline constexpr int maxPatternNameLength = 100;

} // namespace ov::render

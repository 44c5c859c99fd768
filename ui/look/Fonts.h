#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ov::ui
{
/** Panel legends, key labels, step bank and help text: Futura when installed, else embedded Jost. */
juce::Font labelFont (bool bold, float height);

/** Choice windows and the tape label: a bold condensed display family. */
juce::Font displayFont (float height);

/** Score display and help panel: a bold monospaced family. */
juce::Font monoFont (float height);

/** True when labels use the embedded Jost typefaces. */
bool labelFontIsEmbedded();
} // namespace ov::ui

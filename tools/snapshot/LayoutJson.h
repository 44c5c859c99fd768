#pragma once

#include <juce_core/juce_core.h>

namespace ov::snapshot
{
/** The panel rectangles the face artwork is drawn around (the score display and its frame, the help
    window, the choice windows), as JSON in panel units. The artwork
    generator reads this file, so the face always matches the layout tables. */
juce::String panelLayoutJson();
} // namespace ov::snapshot

#pragma once

#include "ui/panel/PanelLayout.h"

#include <juce_graphics/juce_graphics.h>

namespace ov::ui
{
/** Draws everything printed on the panel that never changes, in panel units: the name plate, the
    captioned section frames, the scales and position names around knobs, selectors and levers, the
    legends under windows and readouts, the orange rules and the step-group brackets. */
void paintPanelArt (juce::Graphics& g);

/** The printed artwork as a transparent overlay at twice the panel's size (2720 x 1840). */
juce::Image renderPanelArtImage();

/** Where a selector prints the name of one of its positions: the text box and its alignment. */
struct ChoiceLegend
{
    float angle; // degrees clockwise from straight up
    juce::Point<float> dot;
    juce::Rectangle<float> box;
    juce::Justification justification;
};

/** Position i of the selector row (kinds 3 and 4) with n positions. */
ChoiceLegend selectorLegend (layout::WidgetKind kind, int cx, int cy, int arc, int n, int i);

/** Width of a frame's caption in its font: the gap left in the frame's top edge is this plus 14. */
float sectionCaptionWidth (const juce::String& caption);
} // namespace ov::ui

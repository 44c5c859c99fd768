/*
 * Draws everything printed on the panel face: words, rules, section frames and the scales round
 * the controls, all in panel units. Positions come from the tables in PanelLayout where a legend
 * belongs to a control, and from the fixed tables and numbers here where it stands alone.
 * paintPanelArt runs the areas one after another, and renderPanelArtImage calls it on a
 * transparent image at twice the panel size. The small helpers set their own colour and font on
 * the graphics context, so no painter relies on what the one before left there.
 */
#include "ui/art/PanelArt.h"

#include "ui/look/Fonts.h"
#include "ui/look/Palette.h"
#include "ui/look/TextDrawing.h"
#include "ui/panel/PanelLayout.h"

#include <cmath>

namespace ov::ui
{
namespace
{
// Image pixels per panel unit: a rule 1 unit thick covers 2 pixels.
constexpr float artScale = 2.0f;

const juce::Colour print = cream.withAlpha (0.9f);
const juce::Colour faintPrint = cream.withAlpha (0.62f);
// The cast picks the overload that takes alpha as 0..255, so this is 76 / 255, about 0.3. The
// float overload used above takes 0..1.
const juce::Colour rule = cream.withAlpha ((juce::uint8) 76);

constexpr auto left = juce::Justification::centredLeft;
constexpr auto centred = juce::Justification::centred;
constexpr auto right = juce::Justification::centredRight;

using Rect = juce::Rectangle<float>;

void text (juce::Graphics& g, const juce::String& s, Rect area, const juce::Font& font, juce::Colour colour,
           juce::Justification justification, float spacing)
{
    g.setColour (colour);
    g.setFont (font);
    drawTextTracked (g, s, area, justification, spacing);
}

void fill (juce::Graphics& g, Rect area, juce::Colour colour)
{
    g.setColour (colour);
    g.fillRect (area);
}

/** A legend centred under a window or readout. */
void labelUnder (juce::Graphics& g, const juce::String& s, const layout::Box& box, float size)
{
    // The area reaches 30 units past the box on both sides, so a legend wider than its window
    // still centres on it. For the box { 76, 524, 54, 40 } it is x 46, y 568, 114 wide and 12
    // high.
    text (g, s, { (float) box.x - 30.0f, (float) (box.y + box.h + 4), (float) box.w + 60.0f, 12.0f },
          labelFont (false, size), print, centred, 0.08f);
}

/** The point at radius r and angle a (degrees clockwise from straight up) around (cx, cy). */
juce::Point<float> polar (float cx, float cy, float r, float degrees)
{
    // Screen y grows downwards, hence the minus before the cosine: 0 degrees gives (cx, cy - r)
    // and 90 degrees gives (cx + r, cy).
    const auto a = juce::degreesToRadians (degrees);
    return { cx + r * std::sin (a), cy - r * std::cos (a) };
}

//==============================================================================
// The printed words and lines that stand alone on the panel (not under a control of the layout), by
// area, in the order they are printed.

enum class Ink
{
    printed,
    faint,
    ruled,
    signal
};

juce::Colour colourOf (Ink ink)
{
    switch (ink)
    {
        case Ink::printed: return print;
        case Ink::faint: return faintPrint;
        case Ink::ruled: return rule;
        case Ink::signal: return signalOrange;
    }
    // Reached only by a value that is none of the enumerators; without it the function could end
    // without returning a colour.
    return print;
}

struct PrintedText
{
    // Decoded with String::fromUTF8 when painted, so characters outside ASCII may be written here
    // as escaped bytes.
    const char* utf8;
    Rect area;
    float size;
    bool bold;
    Ink ink;
    juce::Justification justification;
    float spacing;
};

// A line is a filled rectangle, not a stroke: the smaller side is its thickness. { 48, 75, 1264,
// 1.6 } runs across the panel and { 262, 812, 0.8, 78 } runs down it.
struct PrintedLine
{
    Rect area;
    Ink ink;
};

/** A legend centred under a box of its own (not a control's). */
struct LegendUnder
{
    // Goes to juce::String directly, without the UTF-8 decoding PrintedText gets, so keep it plain
    // ASCII.
    const char* text;
    layout::Box box;
    float size;
};

const PrintedText headerTexts[] {
    { "ORVIK", { 54, 15, 260, 36 }, 31.0f, true, Ink::printed, left, 0.34f },
    { "FOUR-HEAD SEQUENCER   \xc2\xb7   MODEL K7", { 56, 52, 340, 13 }, 9.2f, false, Ink::printed, left, 0.22f },
    { "PROGRAM", { 412, 12, 98, 11 }, 9.0f, false, Ink::printed, centred, 0.16f },
    { "TEMPO", { 1134, 12, 118, 11 }, 9.0f, false, Ink::printed, centred, 0.16f },
    { "POWER", { 1254, 57, 60, 11 }, 9.0f, false, Ink::printed, centred, 0.16f },
};
// A thick rule from y 75 to 76.6 and a thin one from 78.4 to 79, which leaves 1.8 units between
// them.
const PrintedLine headerLines[] { { { 48, 75, 1264, 1.6f }, Ink::signal }, { { 48, 78.4f, 1264, 0.6f }, Ink::signal } };

const PrintedText shiftTexts[] {
    { "SHIFT", { 58, 489, 160, 13 }, 10.6f, false, Ink::printed, left, 0.14f },
    { "KEYS ON: PLAY A NOTE TO SHIFT", { 58, 712, 280, 12 }, 8.8f, false, Ink::faint, centred, 0.1f },
    { "THE KEY\xe2\x80\x99S ROOT AT C3 = NO SHIFT", { 58, 728, 280, 12 }, 8.8f, false, Ink::faint, centred, 0.1f },
    { "DRAG OR SCROLL THE DISPLAY \xc2\xb7 DOUBLE-CLICK = 0", { 58, 756, 280, 12 }, 8.8f, false, Ink::faint, centred, 0.06f },
};
const PrintedLine shiftLines[] { { { 56, 504, 276, 1 }, Ink::signal } };
// These boxes are fixed numbers and do not follow PanelLayout; moving what they sit under means
// changing them here too.
const LegendUnder shiftLegends[] { { "DOWN", { 76, 524, 54, 40 }, 9.2f }, { "UP", { 258, 524, 54, 40 }, 9.2f } };

const LegendUnder stepsLegends[] { { "ROTATE", { 403, 640, 66, 30 }, 10.6f } };
const PrintedLine stepsLines[] { { { 1084, 690, 206, 1 }, Ink::signal } };

const PrintedLine songLines[] { { { 262, 812, 0.8f, 78 }, Ink::ruled }, { { 1206, 812, 0.8f, 78 }, Ink::ruled } };

// The element type of the table picks the overload and n is deduced from the array, so rows can be
// added to a table without keeping a count.
template <size_t n>
void paint (juce::Graphics& g, const PrintedText (&texts)[n])
{
    for (const auto& t : texts)
        text (g, juce::String::fromUTF8 (t.utf8), t.area, labelFont (t.bold, t.size), colourOf (t.ink), t.justification,
              t.spacing);
}

template <size_t n>
void paint (juce::Graphics& g, const PrintedLine (&lines)[n])
{
    for (const auto& l : lines)
        fill (g, l.area, colourOf (l.ink));
}

template <size_t n>
void paint (juce::Graphics& g, const LegendUnder (&legends)[n])
{
    for (const auto& l : legends)
        labelUnder (g, l.text, l.box, l.size);
}

//==============================================================================
void paintHeader (juce::Graphics& g)
{
    paint (g, headerTexts);
    paint (g, headerLines);
}

// Used both to draw a caption and to measure it in sectionCaptionWidth. The gap in the frame fits
// only while both use the same size and kerning.
juce::Font captionFont()
{
    return labelFont (true, 12.5f).withExtraKerningFactor (0.2f);
}

void paintSectionFrame (juce::Graphics& g, const layout::SectionFrame& frame)
{
    const auto x = (float) frame.bounds.x, y = (float) frame.bounds.y;
    const auto w = (float) frame.bounds.w, h = (float) frame.bounds.h;
    const auto c = sectionCaptionWidth (frame.caption);
    constexpr float corner = 7.0f;

    // One open path round the frame, leaving a gap in the top edge for the caption.
    juce::Path outline;
    // Starts right of the caption, goes clockwise and ends left of it. With a caption 80 wide the
    // gap runs from x + 14 to x + 108 and the words from x + 21 to x + 101, so 7 units stay clear
    // on either side. Closing the path would draw a line through the caption.
    outline.startNewSubPath (x + 28 + c, y);
    outline.lineTo (x + w - corner, y);
    outline.quadraticTo (x + w, y, x + w, y + corner);
    outline.lineTo (x + w, y + h - corner);
    outline.quadraticTo (x + w, y + h, x + w - corner, y + h);
    outline.lineTo (x + corner, y + h);
    outline.quadraticTo (x, y + h, x, y + h - corner);
    outline.lineTo (x, y + corner);
    outline.quadraticTo (x, y, x + corner, y);
    outline.lineTo (x + 14, y);

    g.setColour (faintPrint);
    // Butt ends stop exactly at the gap; square or round ones would reach into it.
    g.strokePath (outline, juce::PathStrokeType (0.9f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setColour (print);
    g.setFont (captionFont());
    // The box is 15 high and starts 7.5 above the frame's top edge, so the caption is centred on
    // that edge. The 4 units of extra width keep it from being cut by rounding.
    g.drawText (frame.caption, Rect (x + 21, y - 7.5f, c + 4, 15), left, false);
}

//==============================================================================
void paintKnobScale (juce::Graphics& g, const layout::WidgetRow& row)
{
    const auto cx = (float) row.cx, cy = (float) row.cy;
    const auto r = layout::scaleRadius (row.kind);
    g.setColour (print);

    for (int i = 0; i <= 10; ++i)
    {
        // Marks 0, 5 and 10 are the long ones, at -150, 0 and +150 degrees; the eleven marks lie
        // 30 degrees apart.
        const auto major = i % 5 == 0;
        const auto a = 30.0f * (float) i - 150.0f;
        const auto inner = polar (cx, cy, r + 4.0f, a);
        const auto outer = polar (cx, cy, major ? r + 9.5f : r + 7.0f, a);
        g.drawLine ({ inner, outer }, major ? 1.15f : 0.8f);
    }

    text (g, row.label, { cx - 60, cy + r + 13, 120, 14 }, labelFont (false, 10.6f), print, centred, 0.1f);
}

void paintSelectorScale (juce::Graphics& g, const layout::WidgetRow& row)
{
    const auto choices = layout::widgetChoices (row);
    const auto n = choices.size();
    const auto font = labelFont (false, 9.2f);

    for (int i = 0; i < n; ++i)
    {
        const auto legend = selectorLegend (row.kind, row.cx, row.cy, row.arc, n, i);
        g.setColour (print);
        g.fillEllipse (Rect (2.4f, 2.4f).withCentre (legend.dot));
        text (g, choices[i], legend.box, font, print, legend.justification, 0.04f);
    }

    const auto r = layout::scaleRadius (row.kind);
    // Puts the control's name below the lowest choice legends, which sit at half the arc on radius
    // r + 12. With r = 20 and an arc of 300 they are 27.7 below the centre, so the name goes to
    // 38.7. With an arc of 180 the cosine is 0, the first term is only 11, and the minimum r + 9 =
    // 29 keeps the name clear of the knob.
    const auto below = juce::jmax (11.0f - (r + 12.0f) * std::cos (juce::degreesToRadians ((float) row.arc * 0.5f)), r + 9.0f);
    text (g, row.label, { (float) row.cx - 60, (float) row.cy + below, 120, 14 }, labelFont (false, 10.6f), print, centred, 0.1f);
}

void paintToggleLegends (juce::Graphics& g, const layout::WidgetRow& row)
{
    const auto cx = (float) row.cx, cy = (float) row.cy;
    const auto choices = layout::widgetChoices (row);
    const auto n = choices.size();
    const auto font = labelFont (false, 9.2f);

    for (int i = 0; i < n; ++i)
    {
        // The boxes are 12 high, so three names centre at -15, 0 and +15 from the lever and two at
        // -12 and +12. A count other than 3 uses the two-position spacing.
        const auto y = n == 3 ? cy - 21 + 15.0f * (float) i : cy - 18 + 24.0f * (float) i;
        text (g, choices[i], { cx + 18, y, 56, 12 }, font, print, left, 0.04f);
    }

    text (g, row.label, { cx - 50, cy + 27, 100, 14 }, labelFont (false, 10.6f), print, centred, 0.1f);
}

void paintWidgetDecorations (juce::Graphics& g)
{
    for (const auto& row : layout::panelWidgets)
    {
        // The order matters: a row that isSelector accepts must not reach the second test, which
        // would give it a knob's scale. A kind that passes neither test gets toggle legends.
        if (layout::isSelector (row.kind))
            paintSelectorScale (g, row);
        else if (layout::isKnobOrSelector (row.kind))
            paintKnobScale (g, row);
        else
            paintToggleLegends (g, row);
    }
}

//==============================================================================
void paintHeadsArea (juce::Graphics& g)
{
    for (int head = 0; head < numHeads; ++head)
    {
        const auto x = 626.0f + (float) (layout::headColumnPitch * head);
        // Relies on the direction windows standing next to each other in choiceWindows, in head
        // order, starting at directionAWindow.
        const auto& window = layout::choiceWindows[(size_t) (layout::directionAWindow + head)].bounds;

        // Divides neighbouring columns, so the first head has none on its left.
        if (head > 0)
            fill (g, { x - 98, 104, 0.8f, 270 }, rule);

        text (g, "DIRECTION", { (float) window.x - 30, (float) (window.y + window.h + 4), (float) window.w + 60, 12 },
              labelFont (false, 10.6f), print, centred, 0.08f);
        fill (g, { x - 84, 166, 172, 1 }, signalOrange);

        const auto& channel = layout::channelReadouts[(size_t) head];
        labelUnder (g, channel.caption, channel.bounds, 9.2f);
    }
}

// The window and readout legends follow PanelLayout, while the shift tables hold fixed positions;
// a change to the layout moves only the former.
void paintPitchArea (juce::Graphics& g)
{
    labelUnder (g, "KEY", layout::choiceWindows[layout::rootWindow].bounds, 9.2f);
    labelUnder (g, "SCALE", layout::choiceWindows[layout::scaleWindow].bounds, 9.2f);
    labelUnder (g, "REGISTER", layout::choiceWindows[layout::registerWindow].bounds, 9.2f);

    labelUnder (g, "SCALE STEPS", layout::shiftReadout.bounds, 9.2f);
    paint (g, shiftTexts);
    paint (g, shiftLines);
    paint (g, shiftLegends);
}

void paintStepsArea (juce::Graphics& g)
{
    for (int i = 0; i < numHeads; ++i)
        text (g, headLetter (i), { 532, 418.0f + 13.0f * (float) i, 14, 12 }, labelFont (true, 9.5f), print, centred, 0.0f);

    for (int j = 0; j < 4; ++j)
    {
        // Four brackets, each 112 wide and 120 apart: the first spans 567 to 679, the second 687
        // to 799. The end ticks rise 4 units from the bar, and the right one starts 1.2 before x1
        // so that its outer edge is flush with the bar's end.
        const auto x0 = 567.0f + 120.0f * (float) j, x1 = 679.0f + 120.0f * (float) j;
        fill (g, { x0, 754, x1 - x0, 1.2f }, signalOrange);
        fill (g, { x0, 750, 1.2f, 4 }, signalOrange);
        fill (g, { x1 - 1.2f, 750, 1.2f, 4 }, signalOrange);
        text (g, juce::String (j + 1), { (x0 + x1) * 0.5f - 10, 758, 20, 11 }, labelFont (true, 11.0f), print, centred, 0.0f);
    }

    paint (g, stepsLegends);
    labelUnder (g, "STEPS", layout::lengthReadout.bounds, 9.2f);
    paint (g, stepsLines);
}

void paintSongArea (juce::Graphics& g)
{
    for (int slot = 0; slot < numSongSlots; ++slot)
    {
        const auto shiftBox = layout::songShiftReadout (slot).bounds;
        // The slot's number and rules take their x from its shift readout and so move sideways
        // with the layout; their y values are fixed.
        const auto s = (float) shiftBox.x;
        text (g, juce::String (slot + 1), { s, 813, 20, 14 }, labelFont (true, 11.0f), print, left, 0.0f);
        fill (g, { s + 14, 820, 76, 1 }, signalOrange);
        labelUnder (g, "SHIFT", shiftBox, 9.2f);
        labelUnder (g, "BARS", layout::songBarsReadout (slot).bounds, 9.2f);

        // The first slot gets no divider here; songLines adds two rules of the same height and ink
        // at fixed x positions.
        if (slot > 0)
            fill (g, { s - 4, 812, 0.8f, 78 }, rule);
    }

    labelUnder (g, "SONG BAR", layout::songBarReadout.bounds, 9.2f);
    paint (g, songLines);
}
} // namespace

// Spreads n choices evenly over the arc, centred on straight up: 4 choices on an arc of 90 stand
// at -45, -15, 15 and 45 degrees. The jmax avoids a division by zero for a single choice, which
// then stands at the start of the arc. The dot lies on radius r + 5.5 and the name starts from r +
// 12.
ChoiceLegend selectorLegend (layout::WidgetKind kind, int cx, int cy, int arc, int n, int i)
{
    const auto r = layout::scaleRadius (kind);
    const auto a = (float) i * (float) arc / (float) juce::jmax (n - 1, 1) - (float) arc * 0.5f;
    const auto dot = polar ((float) cx, (float) cy, r + 5.5f, a);
    const auto p = polar ((float) cx, (float) cy, r + 12.0f, a);
    const auto s = std::sin (juce::degreesToRadians (a)), c = std::cos (juce::degreesToRadians (a));
    // Names more than 120 degrees from the top sit 2 units lower; only the two side cases below
    // use this.
    const auto e = c < -0.5f ? 2.0f : 0.0f;

    // Names beside the knob lean away from it; the ones at the top and bottom are centred.
    if (s < -0.25f)
        return { a, dot, { p.x - 70, p.y - 6 + e, 70, 12 }, right };
    // The limit of 0.25 is about 14.5 degrees off the vertical, so a choice at 15 degrees already
    // counts as beside the knob.
    if (s > 0.25f)
        return { a, dot, { p.x, p.y - 6 + e, 70, 12 }, left };
    if (c > 0)
        return { a, dot, { p.x - 30, p.y - 12, 60, 12 }, centred };
    return { a, dot, { p.x - 30, p.y, 60, 12 }, centred };
}

float sectionCaptionWidth (const juce::String& caption)
{
    return captionFont().getStringWidthFloat (caption);
}

// Expects a context in panel units; any scaling has to be set on it beforehand, as
// renderPanelArtImage does.
void paintPanelArt (juce::Graphics& g)
{
    paintHeader (g);

    for (const auto& frame : layout::sectionFrames)
        paintSectionFrame (g, frame);

    paintWidgetDecorations (g);
    paintHeadsArea (g);
    paintPitchArea (g);
    paintStepsArea (g);
    paintSongArea (g);
}

juce::Image renderPanelArtImage()
{
    // The last argument clears the image to transparent, so that whatever it is drawn over shows
    // between the prints.
    juce::Image image (juce::Image::ARGB, (int) (layout::panelWidth * artScale), (int) (layout::panelHeight * artScale), true);
    juce::Graphics g (image);
    // Scaling the context and not a finished picture lets text and curves be drawn at the full
    // image resolution.
    g.addTransform (juce::AffineTransform::scale (artScale));
    paintPanelArt (g);
    return image;
}
} // namespace ov::ui

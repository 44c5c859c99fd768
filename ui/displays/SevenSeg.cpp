/*
 * Turns an integer into a segment mask per position and draws the masks as slanted, glowing
 * strokes on a dark window. The setters only store the value and the blank flag and ask for a
 * repaint; painting derives the masks afresh from that state.
 */
#include "ui/displays/SevenSeg.h"

#include "ui/look/Palette.h"

#include <array>
#include <cstdlib>

namespace ov::ui
{
namespace
{
constexpr int masks[10] { 63, 6, 91, 79, 102, 109, 125, 7, 127, 111 };
constexpr int numSegments = 7;
constexpr float margin = 5.0f;
constexpr float slant = 0.1f;

const juce::Colour wellColour { 0xff0a0707 };

// Starts at one so that zero still takes a digit; 305 goes to 30 and then 3, giving 3.
int countDigits (unsigned int magnitude) noexcept
{
    int count = 1;

    while (magnitude >= 10)
    {
        magnitude /= 10;
        ++count;
    }

    return count;
}

using Segment = juce::Line<float>;

// The seven segments a..g of a digit box from x0 to x1, top `top`, middle `mid`, bottom `bottom`,
// each shortened by `inset` at both ends so that neighbours do not touch.
std::array<Segment, numSegments> segmentLines (float x0, float x1, float top, float mid, float bottom, float inset)
{
    return { {
        { x0 + inset, top, x1 - inset, top },          // a
        { x1, top + inset, x1, mid - inset },          // b
        { x1, mid + inset, x1, bottom - inset },       // c
        { x0 + inset, bottom, x1 - inset, bottom },    // d
        { x0, mid + inset, x0, bottom - inset },       // e
        { x0, top + inset, x0, mid - inset },          // f
        { x0 + inset, mid, x1 - inset, mid },          // g
    } };
}
} // namespace

// At least one position is kept, because painting divides the width by this count.
SevenSeg::SevenSeg (int digitCount, bool signedDisplay)
    : digits (juce::jmax (1, digitCount)), isSigned (signedDisplay)
{
    setInterceptsMouseClicks (false, false);
}

int SevenSeg::digitMask (int digit) noexcept
{
    return masks[juce::jlimit (0, 9, digit)];
}

void SevenSeg::setValue (int v)
{
    // The old value survives a blank, so the flag is tested too; otherwise setting the same number
    // again would leave the display dark.
    if (v == shown && ! blank)
        return;

    shown = v;
    blank = false;
    repaint();
}

void SevenSeg::setBlank()
{
    if (blank)
        return;

    blank = true;
    repaint();
}

std::vector<int> SevenSeg::litSegments() const
{
    std::vector<int> lit ((size_t) digits, 0);

    if (blank)
        return lit;

    // Magnitude as unsigned, so that the most negative int has one too.
    auto magnitude = (unsigned int) std::abs ((long long) shown);
    // Counted before the loop, which divides the magnitude away.
    const auto count = countDigits (magnitude);
    const auto minus = isSigned && shown < 0;

    // Fills from the right. With three positions, -12 puts 2 in the last and 1 in the middle; at k
    // = 2, equal to the count, the minus goes in the first. The minus therefore needs a free
    // position.
    for (int k = 0; k < digits; ++k)
    {
        const auto position = (size_t) (digits - 1 - k);

        if (k < count)
            lit[position] = digitMask ((int) (magnitude % 10));
        else if (k == count && minus)
            lit[position] = minusMask;

        magnitude /= 10;
    }

    return lit;
}

//==============================================================================
void SevenSeg::paint (juce::Graphics& g)
{
    paintWell (g);
    const auto lit = litSegments();

    for (int p = 0; p < digits; ++p)
        paintPosition (g, p, lit[(size_t) p]);
}

void SevenSeg::paintWell (juce::Graphics& g) const
{
    const auto area = getLocalBounds().toFloat();
    g.setColour (wellColour);
    g.fillRoundedRectangle (area, 3.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (area.reduced (0.5f), 3.0f, 1.0f);
}

void SevenSeg::paintPosition (juce::Graphics& g, int position, int mask) const
{
    const auto cell = juce::jmax ((float) getWidth() - 2.0f * margin, 0.0f) / (float) digits;
    const auto digitWidth = juce::jmax (0.68f * cell, 0.0f);
    const auto stroke = juce::jmax (0.17f * digitWidth, 1.6f);
    const auto inset = 0.7f * stroke;
    const auto digitHeight = juce::jmax ((float) getHeight() - 2.0f * margin, 0.0f);
    const auto mid = digitHeight * 0.5f + margin;
    // The digit takes 0.68 of its cell, so 0.16 on the left centres it. At width 70 with three
    // digits, a cell is 20 and the second digit starts at 20 + 5 + 3.2 = 28.2.
    const auto x0 = (float) position * cell + margin + 0.16f * cell;

    const auto lines = segmentLines (x0, x0 + digitWidth, margin, mid, digitHeight + margin, inset);
    // Shears about the middle line: a point 20 units above mid moves 2 to the right, and mid
    // itself stays put.
    const auto lean = juce::AffineTransform (1.0f, -slant, slant * mid, 0.0f, 1.0f, 0.0f);

    const juce::PathStrokeType glow (2.4f * stroke, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);
    const juce::PathStrokeType body (stroke, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    for (int s = 0; s < numSegments; ++s)
    {
        juce::Path segment;
        segment.startNewSubPath (lines[(size_t) s].getStart());
        segment.lineTo (lines[(size_t) s].getEnd());
        segment.applyTransform (lean);

        if ((mask >> s) & 1)
        {
            // The wide translucent glow goes down first so that the solid stroke lies over it.
            g.setColour (ledRed.withAlpha ((juce::uint8) 56));
            g.strokePath (segment, glow);
            g.setColour (ledRed);
            g.strokePath (segment, body);
        }
        else
        {
            g.setColour (ledRed.withAlpha ((juce::uint8) 18));
            g.strokePath (segment, body);
        }
    }
}
} // namespace ov::ui

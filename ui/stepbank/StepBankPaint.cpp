// How the step bank draws itself: slider slots, the scale of the edited layer, and per column the
// head LEDs, the fader cap, the step number and the step key.
#include "ui/stepbank/StepBank.h"

#include "ui/look/Fonts.h"
#include "ui/look/Images.h"
#include "ui/look/Palette.h"
#include "ui/stepbank/LayerScales.h"
#include "ui/stepbank/StepBankGeometry.h"

#include "engine/Score.h"
#include "plugin/OrvikProcessor.h"

namespace ov::ui
{
namespace
{
using namespace stepbank;

constexpr float numberFontHeight = 9.6f;

// A column's strip reaches at least half a pitch either side of its centre, so its tick marks lie
// within it.
static_assert (tickGap + majorTickLength <= 0.5f * columnPitch && minorTickLength <= majorTickLength);

// The slot each cap rides in, cut into the face a little beyond both ends of the travel.
constexpr float slotWidth = 4.0f, slotOverhang = 8.0f;
const juce::Colour slotColour { 0xff0b0a09 };

// Opacity of an LED: dark unless the head reads this column; dim when the head is switched off,
// half lit when it reads the step without sounding.
// The scale's labels and tick marks lie in the band of the slider travel.
juce::Rectangle<int> scaleBand()
{
    return juce::Rectangle<float>::leftTopRightBottom (0.0f, travelTop - 2.0f * labelHeight, (float) width,
                                                      travelBottom + 2.0f * labelHeight)
        .getSmallestIntegerContainer();
}

float ledOpacity (bool here, bool headOn, bool sounding)
{
    if (! here)
        return 0.0f;
    if (! headOn)
        return 0.18f;
    return sounding ? 1.0f : 0.55f;
}
} // namespace

void StepBank::paint (juce::Graphics& g)
{
    const auto layer = editLayer();
    const auto length = readings.length();
    ColumnSet inRegion {};

    for (int column = 0; column < numSteps; ++column)
        inRegion[(size_t) column] = g.clipRegionIntersects (columnStrip (column));

    paintSlots (g);

    if (g.clipRegionIntersects (scaleBand()))
        paintScale (g, layer, inRegion);

    g.setFont (labelFont (false, numberFontHeight));

    for (int column = 0; column < numSteps; ++column)
        if (inRegion[(size_t) column])
            paintColumn (g, column, length);
}

juce::Rectangle<int> StepBank::columnStrip (int column) const
{
    // Everything a column draws (LEDs, cap, number, key) lies within its pitch or its widest image
    // (drawn at half its pixel size).
    auto half = juce::jmax (0.5f * columnPitch, 0.25f * (float) faderCap.getWidth());

    for (size_t i = 0; i < keyUp.size(); ++i)
        for (const auto* image : { &keyUp[i], &keyDown[i], &ledOn[i], &ledOff[i] })
            half = juce::jmax (half, 0.25f * (float) image->getWidth());

    return juce::Rectangle<float>::leftTopRightBottom (columnCentre (column) - half - 1.0f, 0.0f,
                                                      columnCentre (column) + half + 1.0f, (float) height)
        .getSmallestIntegerContainer();
}

void StepBank::paintSlots (juce::Graphics& g) const
{
    for (int column = 0; column < numSteps; ++column)
    {
        const auto slot = juce::Rectangle<float> (slotWidth, travelLength + 2.0f * slotOverhang)
                              .withCentre ({ columnCentre (column), travelTop + travelLength * 0.5f });

        if (! g.clipRegionIntersects (slot.expanded (2.0f).getSmallestIntegerContainer()))
            continue;

        g.setColour (slotColour);
        g.fillRoundedRectangle (slot, slotWidth * 0.5f);
        g.setColour (cream.withAlpha (0.07f));
        g.fillRect (slot.withLeft (slot.getRight()).withWidth (0.6f).reduced (0.0f, 2.0f));
    }
}

void StepBank::paintScale (juce::Graphics& g, int layer, const ColumnSet& inRegion) const
{
    const auto& scale = layerScale (layer);
    g.setFont (labelFont (false, scale.labelHeight));

    for (int tick = 0; tick < scale.ticks; ++tick)
    {
        const auto y = tickY (tick, scale.ticks);
        const auto major = isMajorTick (layer, tick);

        g.setColour (cream.withAlpha (major ? 0.9f : 0.62f));
        g.drawText (tickLabel (layer, tick), juce::Rectangle<float> (labelLeft, y - labelHeight * 0.5f, labelWidth, labelHeight),
                    juce::Justification::centredRight, false);

        const auto length = major ? majorTickLength : minorTickLength;
        g.setColour (cream.withAlpha (major ? 0.75f : 0.42f));

        // Left out where the column's strip misses the region: the marks lie within it.
        for (int column = 0; column < numSteps; ++column)
            if (inRegion[(size_t) column])
                g.fillRect (juce::Rectangle<float> (columnCentre (column) - tickGap - length, y - tickThickness * 0.5f,
                                                    length, tickThickness));
    }
}

void StepBank::paintLeds (juce::Graphics& g, int column) const
{
    const auto x = columnCentre (column);

    for (size_t h = 0; h < (size_t) numHeads; ++h)
    {
        const auto centre = juce::Point<float> (x, ledRows[h]);
        const auto& leds = shownLeds[h];
        const auto opacity = ledOpacity (leds.step == column, leds.on, leds.sounding);
        drawImageCentred (g, ledOff[h], centre, 1.0f);
        drawImageCentred (g, ledOn[h], centre, opacity);
    }
}

void StepBank::paintColumn (juce::Graphics& g, int column, int length) const
{
    const auto x = columnCentre (column);
    const auto inside = column < length;

    paintLeds (g, column);
    drawImageCentred (g, faderCap, { x, capY (sliderValue (column)) }, inside ? 1.0f : 0.55f);

    g.setColour (cream.withAlpha (inside ? 0.88f : 0.28f));
    g.drawText (juce::String (column + 1),
                juce::Rectangle<float> (x - numberBoxWidth * 0.5f, numberBoxTop, numberBoxWidth, numberBoxHeight),
                juce::Justification::centred, false);

    const auto group = (size_t) (column / 4);
    const auto on = readings.stepOn (column);

    if (! on)
        drawImageCentred (g, keyDown[group], { x, keyCentreY }, 0.62f);
    else if (heldKey == column)
        drawImageCentred (g, keyDown[group], { x, keyCentreY }, 1.0f);
    else
        drawImageCentred (g, keyUp[group], { x, keyCentreY }, 1.0f);
}
} // namespace ov::ui

#include "ui/displays/ScoreScope.h"

#include "ui/displays/ScopeGeometry.h"
#include "ui/look/Fonts.h"
#include "ui/look/Images.h"
#include "ui/look/Palette.h"

#include "engine/Names.h"
#include "engine/Pitch.h"
#include "engine/Scales.h"
#include "engine/Score.h"
#include "plugin/OrvikProcessor.h"

#include <algorithm>

namespace ov::ui
{
namespace
{
constexpr float cornerRadius = 18.0f;
constexpr float rowFontHeight = 8.0f, letterFontHeight = 9.5f, headerFontHeight = 10.0f;
constexpr const char* headLetters[numHeads] { "A", "B", "C", "D" };

// The screen behind the trace: a dark green-black tube face.
const juce::Colour screenColour { 0xff040b07 };

juce::Colour green (float alpha) { return crtGreen.withAlpha (alpha); }
juce::Colour green (int alpha) { return crtGreen.withAlpha ((juce::uint8) alpha); }

// Brightness of a step's bar: dim beyond the length, dimmer when switched off, full under a head.
float stepBrightness (bool inside, bool on, bool underHead)
{
    if (! inside)
        return 0.12f;
    if (! on)
        return 0.28f;
    return underHead ? 1.0f : 0.72f;
}
} // namespace

// What one paint reads from the processor, once.
struct ScoreScope::Frame
{
    int length = numSteps;
    std::array<int, numSteps> degrees {};
    std::array<bool, numSteps> stepOn {};
    std::array<int, numHeads> headStep {};
    std::array<int, numHeads> headNote {};
    int shift = 0;
    scope::Plot plot { 0.0f, 0.0f, {} };
};

ScoreScope::ScoreScope (const OrvikProcessor& p) : readings (p)
{
    setInterceptsMouseClicks (false, false);
}

void ScoreScope::setGlassImage (const juce::Image& image)
{
    glass = image;
    repaint();
}

ScoreScope::Frame ScoreScope::readFrame() const
{
    Frame f;
    f.length = readings.length();
    f.shift = readings.shownShift();

    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        f.degrees[i] = readings.degree ((int) i);
        f.stepOn[i] = readings.stepOn ((int) i);
    }

    for (size_t h = 0; h < (size_t) numHeads; ++h)
    {
        f.headStep[h] = readings.status().headStep[h].load();
        f.headNote[h] = readings.status().headNote[h].load();
    }

    f.plot = scope::Plot ((float) getWidth(), (float) getHeight(), scope::rowRange (f.degrees, f.shift));
    return f;
}

//==============================================================================
juce::String ScoreScope::keyText() const
{
    const auto root = juce::jlimit (0, 11, readings.root());
    const auto scale = juce::jlimit (0, scaleNames().size() - 1, readings.scale());
    return noteNames()[root] + " " + scaleNames()[scale].toUpperCase();
}

juce::String ScoreScope::shiftText() const
{
    const auto& status = readings.status();
    const auto total = readings.totalShift();
    auto text = "SHIFT " + signedText (readings.shownShift());

    if (status.running.load() && status.appliedShift.load() != total)
        text << " > " << signedText (status.slotShift.load() + total);

    if (const auto slot = status.songSlot.load(); slot >= 0)
        text << "  SLOT " << (slot + 1);

    return text;
}

bool ScoreScope::isRootRow (int row) const
{
    const auto n = scaleRow (readings.scale()).count;
    return row - n * floorDiv (row, n) == 0;
}

juce::String ScoreScope::rowLabel (int row) const
{
    return isRootRow (row) ? readings.noteNameOfDegree (row) : juce::String();
}

//==============================================================================
void ScoreScope::paint (juce::Graphics& g)
{
    const auto frame = readFrame();

    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path screen;
        screen.addRoundedRectangle (getLocalBounds().toFloat(), cornerRadius);
        g.reduceClipRegion (screen);

        paintScreen (g);
        paintRows (g, frame);
        paintBeatsAndHeads (g, frame);
        paintSteps (g, frame);
        paintLetters (g, frame);
        paintHeaderAndCaption (g);
    }

    if (glass.isValid())
        drawImageInto (g, glass, getLocalBounds().toFloat());
}

void ScoreScope::paintScreen (juce::Graphics& g) const
{
    g.fillAll (screenColour);
}

void ScoreScope::paintRows (juce::Graphics& g, const Frame& f) const
{
    const auto& plot = f.plot;
    g.setFont (monoFont (rowFontHeight));

    for (int k = plot.rows.lo; k <= plot.rows.hi; ++k)
    {
        const auto y = plot.rowCentre (k);
        const auto root = isRootRow (k);
        g.setColour (green (root ? 0.22f : 0.07f));
        g.fillRect (juce::Rectangle<float> (plot.left, y - 0.3f, plot.width, 0.6f));

        if (! root)
            continue;

        g.setColour (green (140));
        g.drawText (rowLabel (k), juce::Rectangle<float> (12.0f, y - 5.0f, 30.0f, 10.0f), juce::Justification::centredLeft, false);
    }
}

void ScoreScope::paintBeatsAndHeads (juce::Graphics& g, const Frame& f) const
{
    const auto& plot = f.plot;
    g.setColour (green (31));

    for (int i = 0; i <= numSteps; i += 4)
        g.fillRect (juce::Rectangle<float> (plot.columnLeft (i) - 0.3f, plot.top, 0.6f, plot.height));

    g.setColour (green (18));

    for (auto s : f.headStep)
        if (s >= 0 && s < numSteps)
            g.fillRect (juce::Rectangle<float> (plot.columnLeft (s) + 1.0f, plot.top,
                                                juce::jmax (plot.columnWidth - 2.0f, 0.0f), plot.height));
}

void ScoreScope::paintSteps (juce::Graphics& g, const Frame& f) const
{
    const auto& plot = f.plot;
    const auto u = plot.columnWidth;

    for (int i = 0; i < numSteps; ++i)
    {
        const auto x = plot.columnLeft (i);
        const auto inside = i < f.length;
        const auto degree = f.degrees[(size_t) i];

        if (degree == restDegree)
        {
            g.setColour (green (inside ? 0.3f : 0.1f));
            g.fillRect (juce::Rectangle<float> (x + 0.35f * u, plot.bottom() + 3.0f, juce::jmax (0.3f * u, 0.0f), 1.2f));
            continue;
        }

        const auto underHead = std::find (f.headStep.begin(), f.headStep.end(), i) != f.headStep.end();
        const auto on = f.stepOn[(size_t) i];
        const auto brightness = stepBrightness (inside, on, underHead);
        const auto top = plot.rowCentre (degree + f.shift) - 2.2f;
        const auto barWidth = juce::jmax (u - 6.0f, 0.0f);

        g.setColour (green (brightness * 0.1f));
        g.fillRoundedRectangle ({ x, top - 3.0f, juce::jmax (u, 0.0f), 10.4f }, 3.0f);
        g.setColour (green (brightness * 0.25f));
        g.fillRoundedRectangle ({ x + 3.0f - 1.2f, top - 1.2f, barWidth + 2.4f, 6.8f }, 2.0f);

        const juce::Rectangle<float> body { x + 3.0f, top, barWidth, 4.4f };
        g.setColour (green (brightness));

        if (on)
            g.fillRoundedRectangle (body, 1.5f);
        else
            g.drawRoundedRectangle (body, 1.5f, 0.8f);
    }
}

void ScoreScope::paintLetters (juce::Graphics& g, const Frame& f) const
{
    std::array<int, numSteps> sharing {};

    for (auto s : f.headStep)
        if (s >= 0 && s < numSteps)
            ++sharing[(size_t) s];

    std::array<int, numSteps> placed {};
    g.setFont (monoFont (letterFontHeight));

    for (size_t h = 0; h < (size_t) numHeads; ++h)
    {
        const auto s = f.headStep[h];

        if (s < 0 || s >= numSteps)
            continue;

        const auto x = f.plot.letterCentre (s, placed[(size_t) s]++, sharing[(size_t) s]);
        g.setColour (green (f.headNote[h] >= 0 ? 1.0f : 0.45f));
        g.drawText (headLetters[h], juce::Rectangle<float> (x - 5.0f, 32.0f, 10.0f, 10.0f), juce::Justification::centred, false);
    }
}

void ScoreScope::paintHeaderAndCaption (juce::Graphics& g) const
{
    const auto textWidth = juce::jmax ((float) getWidth() - 32.0f, 0.0f);
    const juce::Rectangle<float> header { 16.0f, 7.0f, textWidth, 20.0f };

    g.setFont (monoFont (headerFontHeight));
    g.setColour (green (217));
    g.drawText (keyText(), header, juce::Justification::centredLeft, false);
    g.drawText (shiftText(), header, juce::Justification::centredRight, false);

    g.setColour (green (235));
    g.drawText (caption, juce::Rectangle<float> (16.0f, (float) getHeight() - 29.0f, textWidth, 24.0f),
                juce::Justification::centredLeft, false);
}
} // namespace ov::ui

#include "ui/displays/ScoreScope.h"

#include "ui/displays/ScopeGeometry.h"
#include "ui/look/Fonts.h"
#include "ui/look/Images.h"
#include "ui/look/Palette.h"
#include "ui/look/PixelScale.h"

#include "engine/Names.h"
#include "engine/Pitch.h"
#include "engine/Scales.h"
#include "engine/Score.h"
#include "plugin/OrvikProcessor.h"

#include <algorithm>
#include <cmath>

namespace ov::ui
{
namespace
{
constexpr float cornerRadius = 18.0f;
constexpr float rowFontHeight = 8.0f, letterFontHeight = 9.5f, headerFontHeight = 10.0f;

// Head letters sit in boxes this big from this y; those of heads sharing a step spread around the
// column's centre. Rest marks lie this far below the plot, this high. Changes of the message line
// repaint this far either side of the text that changed.
constexpr float letterTop = 32.0f, letterBox = 10.0f;
/** How far from the column's centre the letters of `sharing` heads on one step reach. */
constexpr float lettersHalfWidth (int sharing)
{
    return (float) juce::jmax (sharing - 1, 0) * 0.5f * scope::letterSpacing + 0.5f * letterBox;
}
constexpr float restMarkTop = 3.0f, restMarkHeight = 1.2f;
constexpr float captionMargin = 4.0f;

// The screen behind the trace: a dark green-black tube face.
const juce::Colour screenColour { 0xff040b07 };

juce::Colour green (float alpha) { return crtGreen.withAlpha (alpha); }
juce::Colour green (int alpha) { return crtGreen.withAlpha ((juce::uint8) alpha); }

// Brightness of a step's bar: dim beyond the length, dimmer when switched off, full under a head.
juce::Rectangle<float> headerBoxOf (const juce::Component& c)
{
    return { 16.0f, 7.0f, juce::jmax ((float) c.getWidth() - 32.0f, 0.0f), 20.0f };
}

juce::Rectangle<float> captionBoxOf (const juce::Component& c)
{
    return { 16.0f, (float) c.getHeight() - 29.0f, juce::jmax ((float) c.getWidth() - 32.0f, 0.0f), 24.0f };
}

/** Whether anything drawn within `area` (give or take a unit for smoothing) can reach the pixels
    being repainted; what cannot is skipped. */
bool intersectsClip (juce::Graphics& g, juce::Rectangle<float> area)
{
    return g.clipRegionIntersects (area.expanded (1.0f).getSmallestIntegerContainer());
}

/** The thin line at the left of every fourth column (and at the right of the last). */
juce::Rectangle<float> beatLineOf (const scope::Plot& plot, int beat)
{
    return { plot.columnLeft (beat * 4) - 0.3f, plot.top, 0.6f, plot.height };
}

/** The shade over the column of a step a head stands on. */
juce::Rectangle<float> shadeOf (const scope::Plot& plot, int step)
{
    return { plot.columnLeft (step) + 1.0f, plot.top, juce::jmax (plot.columnWidth - 2.0f, 0.0f), plot.height };
}

/** The glow around a step's bar, which holds everything drawn for the bar (not for a rest). */
juce::Rectangle<float> glowOf (const ScopeFrame& f, const scope::Plot& plot, int step)
{
    const auto top = plot.rowCentre (f.degrees[(size_t) step] + f.shift) - 2.2f;
    return { plot.columnLeft (step), top - 3.0f, juce::jmax (plot.columnWidth, 0.0f), 10.4f };
}

/** At one window pixel to a unit, turns the region being repainted into the shape the renderer
    clips paths and images against, once: a drawn image would otherwise be cut down by each gap
    between the region's rectangles in turn, which costs far more than the drawing. The pixels stay
    the same, as bounds on whole pixels leave every pixel of the region fully covered. */
bool drawsOnePixelPerUnit (juce::Graphics& g)
{
    return isOnePixelPerUnit (g.getInternalContext().getPhysicalPixelScaleFactor());
}

void clipAsShapeAtScaleOne (juce::Graphics& g, juce::Rectangle<int> bounds)
{
    if (! drawsOnePixelPerUnit (g))
        return;

    juce::Path shape;
    shape.addRectangle (bounds);
    g.reduceClipRegion (shape);
}

int headsOn (const ScopeFrame& f, int step)
{
    return (int) std::count (f.headStep.begin(), f.headStep.end(), step);
}

/** Everything drawn for a step: its bar's glow, or its rest mark below the plot. */
juce::Rectangle<float> markOf (const ScopeFrame& f, const scope::Plot& plot, int step)
{
    if (f.degrees[(size_t) step] != restDegree)
        return glowOf (f, plot, step);

    const auto u = plot.columnWidth;
    return { plot.columnLeft (step) + 0.35f * u, plot.bottom() + restMarkTop, juce::jmax (0.3f * u, 0.0f), restMarkHeight };
}

bool isRootRowOf (int scale, int row)
{
    const auto n = scaleRow (scale).count;
    return row - n * floorDiv (row, n) == 0;
}

float stepBrightness (bool inside, bool on, bool underHead)
{
    if (! inside)
        return 0.12f;
    if (! on)
        return 0.28f;
    return underHead ? 1.0f : 0.72f;
}
} // namespace

ScoreScope::ScoreScope (const OrvikProcessor& p) : readings (p), shown (readFrame())
{
    setInterceptsMouseClicks (true, false);
}

void ScoreScope::mouseDown (const juce::MouseEvent&)
{
    dragOutStarted = false;
}

void ScoreScope::mouseDrag (const juce::MouseEvent& e)
{
    if (dragOutStarted || ! e.mouseWasDraggedSinceMouseDown() || e.getDistanceFromDragStart() < dragStartDistance)
        return;

    dragOutStarted = true;
    if (onDragOut != nullptr)
        onDragOut();
}

void ScoreScope::setGlassImage (const juce::Image& image)
{
    glass = image;
    repaint();
}

ScopeFrame ScoreScope::readFrame() const
{
    ScopeFrame f;
    f.length = readings.length();
    f.shift = readings.shownShift();
    f.root = readings.root();
    f.scale = readings.scale();
    f.registerIndex = readings.registerIndex();

    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        f.degrees[i] = readings.degree ((int) i);
        f.stepOn[i] = readings.stepOn ((int) i);
    }

    for (size_t h = 0; h < (size_t) numHeads; ++h)
    {
        f.headStep[h] = readings.headStep ((int) h);
        f.headNote[h] = readings.headNote ((int) h);
    }

    f.running = readings.running();
    f.appliedShift = readings.appliedShift();
    f.totalShift = readings.totalShift();
    f.slotShift = readings.slotShift();
    f.songSlot = readings.songSlot();
    return f;
}

scope::Plot ScoreScope::plotOf (const ScopeFrame& f) const
{
    return scope::Plot ((float) getWidth(), (float) getHeight(), scope::rowRange (f.degrees, f.shift));
}

//==============================================================================
void ScoreScope::refresh()
{
    auto next = readFrame();

    if (! next.samePlot (shown))
    {
        shown = next;
        repaint();
        return;
    }

    for (int step = 0; step < numSteps; ++step)
        repaintChangedMarks (next, step);

    if (! next.sameHeader (shown))
        repaint (headerArea());

    shown = next;
}

void ScoreScope::repaintChangedMarks (const ScopeFrame& next, int step)
{
    // A head arriving or leaving changes the column's shade, its bar and where the letters on it
    // stand; a head starting or ending a note changes only the brightness of its letter. (Smaller
    // rectangles for the first would cut the region into other runs of pixels, along which the
    // glass is resampled at other scales than 1.)
    constexpr auto headBits = (1 << numHeads) - 1;
    const auto changed = shown.columnMarks (step) ^ next.columnMarks (step);

    if ((changed & headBits) != 0)
    {
        // Scaled, the glass is resampled along each run of pixels of the repainted region, and a
        // band cut to the letters there are would end those runs elsewhere than a full paint
        // does; at one pixel to a unit it is copied as it is.
        const auto scaled = ! isOnePixelPerUnit (getApproximateScaleFactorForComponent (this));
        const auto sharing = scaled ? numHeads : juce::jmax (headsOn (shown, step), headsOn (next, step));
        const auto plot = plotOf (shown);
        repaint (columnBodyOf (shown, plot, step));
        repaint (lettersBandOf (plot, step, sharing));
        return;
    }

    for (int head = 0; head < numHeads; ++head)
        if ((changed & (1 << (numHeads + head))) != 0)
            repaint (letterArea (head));
}

void ScoreScope::setCaption (const juce::String& text)
{
    if (text == caption)
        return;

    for (const auto& r : captionChangeRuns (caption, text))
        repaint (r);

    caption = text;
}

juce::RectangleList<int> ScoreScope::columnArea (int step) const
{
    const auto plot = plotOf (shown);
    juce::RectangleList<int> area;
    area.add (columnBodyOf (shown, plot, step));
    area.add (lettersBandOf (plot, step, numHeads));
    return area;
}

juce::Rectangle<int> ScoreScope::lettersBandOf (const scope::Plot& plot, int step, int sharing)
{
    const auto centre = plot.columnLeft (step) + 0.5f * plot.columnWidth;
    const auto spread = juce::jmax (0.5f * plot.columnWidth, lettersHalfWidth (sharing)) + 1.0f;
    return juce::Rectangle<float>::leftTopRightBottom (centre - spread, letterTop, centre + spread, letterTop + letterBox)
        .getSmallestIntegerContainer();
}

juce::Rectangle<int> ScoreScope::letterArea (int head) const
{
    // Glyphs may reach a little past the sides of their box; capitals stay within its height.
    const auto box = letterBoxOf (shown, plotOf (shown), head);
    return box.isEmpty() ? juce::Rectangle<int>() : box.expanded (1.0f, 0.0f).getSmallestIntegerContainer();
}

juce::Rectangle<float> ScoreScope::letterBoxOf (const ScopeFrame& f, const scope::Plot& plot, int head)
{
    const auto s = f.headStep[(size_t) head];

    if (s < 0 || s >= numSteps)
        return {};

    // Heads sharing a step spread in head order around the column's centre.
    int before = 0, sharing = 0;

    for (int h = 0; h < numHeads; ++h)
    {
        if (f.headStep[(size_t) h] != s)
            continue;

        ++sharing;
        before += h < head ? 1 : 0;
    }

    const auto x = plot.letterCentre (s, before, sharing);
    return { x - 0.5f * letterBox, letterTop, letterBox, letterBox };
}

juce::Rectangle<int> ScoreScope::columnBodyOf (const ScopeFrame& f, const scope::Plot& plot, int step)
{
    // The column's height of the plot (where the shade goes), with all of its bar, a unit wider on
    // either side: the renderer's coverage of a shape's fractional left or right edge (a beat line
    // beside the column) depends a little on where a repainted rectangle begins. The rest mark
    // below stays as it is.
    auto body = juce::Rectangle<float>::leftTopRightBottom (plot.columnLeft (step), plot.top, plot.columnLeft (step + 1),
                                                            plot.bottom());

    if (f.degrees[(size_t) step] != restDegree)
        body = body.getUnion (glowOf (f, plot, step));

    return body.expanded (1.0f, 0.0f).getSmallestIntegerContainer();
}

juce::RectangleList<int> ScoreScope::opaqueArea() const
{
    // The rounded screen covers the cross of these two rectangles with full coverage.
    const auto inset = (int) std::ceil (cornerRadius) + 1;
    juce::RectangleList<int> area;
    area.add (getLocalBounds().reduced (inset, 1));
    area.add (getLocalBounds().reduced (1, inset));
    return area;
}

juce::Rectangle<int> ScoreScope::headerArea() const
{
    return headerBoxOf (*this).expanded (1.0f).getSmallestIntegerContainer();
}

juce::Rectangle<int> ScoreScope::captionChangeArea (const juce::String& before, const juce::String& after) const
{
    // Left-aligned text keeps the glyphs of the common beginning where they were.
    const auto font = monoFont (headerFontHeight);
    int common = 0;

    while (common < before.length() && common < after.length() && before[common] == after[common])
        ++common;

    const auto box = captionBoxOf (*this);
    const auto from = box.getX() + font.getStringWidthFloat (before.substring (0, common)) - captionMargin;
    const auto to = box.getX() + juce::jmax (font.getStringWidthFloat (before), font.getStringWidthFloat (after)) + captionMargin;
    const auto changed = juce::Rectangle<float>::leftTopRightBottom (from, box.getY(), to, box.getBottom());
    return changed.getIntersection (box).expanded (1.0f).getSmallestIntegerContainer();
}

juce::RectangleList<int> ScoreScope::captionChangeRuns (const juce::String& before, const juce::String& after) const
{
    // A glyph drawn at the same place in both texts is drawn alike; the runs between such glyphs
    // repaint, with a margin for what a changed glyph spills onto its neighbours.
    juce::Array<int> glyphsBefore, glyphsAfter;
    juce::Array<float> xBefore, xAfter;
    const auto font = monoFont (headerFontHeight);
    font.getGlyphPositions (before, glyphsBefore, xBefore);
    font.getGlyphPositions (after, glyphsAfter, xAfter);

    // The x where glyph i of a text starts; past its end, where the text ends.
    const auto startOf = [] (const juce::Array<float>& xs, int i) { return xs.isEmpty() ? 0.0f : xs[juce::jmin (i, xs.size() - 1)]; };
    const auto drawnAlike = [&] (int i)
    {
        return i < glyphsBefore.size() && i < glyphsAfter.size() && glyphsBefore[i] == glyphsAfter[i]
               && xBefore[i] == xAfter[i] && xBefore[i + 1] == xAfter[i + 1];
    };

    const auto box = captionBoxOf (*this);
    const auto glyphs = juce::jmax (glyphsBefore.size(), glyphsAfter.size());
    juce::RectangleList<int> area;

    for (int i = 0; i < glyphs;)
    {
        if (drawnAlike (i))
        {
            ++i;
            continue;
        }

        const auto first = i;

        while (i < glyphs && ! drawnAlike (i))
            ++i;

        const auto from = box.getX() + juce::jmin (startOf (xBefore, first), startOf (xAfter, first)) - captionMargin;
        const auto to = box.getX() + juce::jmax (startOf (xBefore, i), startOf (xAfter, i)) + captionMargin;
        const auto changed = juce::Rectangle<float>::leftTopRightBottom (from, box.getY(), to, box.getBottom());
        area.add (changed.getIntersection (box).expanded (1.0f).getSmallestIntegerContainer());
    }

    return area;
}

//==============================================================================
juce::String ScoreScope::keyText() const
{
    return keyTextOf (readFrame());
}

juce::String ScoreScope::shiftText() const
{
    return shiftTextOf (readFrame());
}

juce::String ScoreScope::keyTextOf (const ScopeFrame& f)
{
    const auto root = juce::jlimit (0, 11, f.root);
    const auto scale = juce::jlimit (0, scaleNames().size() - 1, f.scale);
    return noteNames()[root] + " " + scaleNames()[scale].toUpperCase();
}

juce::String ScoreScope::shiftTextOf (const ScopeFrame& f)
{
    auto text = "SHIFT " + signedText (f.shift);

    if (f.running && f.appliedShift != f.totalShift)
        text << " > " << signedText (f.slotShift + f.totalShift);

    if (f.songSlot >= 0)
        text << "  SLOT " << (f.songSlot + 1);

    return text;
}

bool ScoreScope::isRootRow (int row) const
{
    return isRootRowOf (readings.scale(), row);
}

juce::String ScoreScope::rowLabel (int row) const
{
    return isRootRow (row) ? readings.noteNameOfDegree (row) : juce::String();
}

//==============================================================================
void ScoreScope::paint (juce::Graphics& g)
{
    const auto plot = plotOf (shown);
    const auto marks = marksInRegion (g, plot);
    juce::Graphics::ScopedSaveState outer (g);
    clipAsShapeAtScaleOne (g, getLocalBounds());

    {
        juce::Graphics::ScopedSaveState state (g);
        clipToScreen (g);

        paintScreen (g);
        paintRows (g, plot);
        paintBeatsAndHeads (g, plot, marks);
        paintSteps (g, plot, marks.bars);
        paintLetters (g, plot, marks);
        paintHeaderAndCaption (g, marks);
    }

    if (glass.isValid())
        drawImageInto (g, glass, getLocalBounds().toFloat());
}

void ScoreScope::clipToScreen (juce::Graphics& g) const
{
    // Away from the rounded corners the outline covers every pixel fully, and clipping a region
    // that lies there to it would leave the region as it is (on whole pixels, where that holds).
    if (drawsOnePixelPerUnit (g) && opaqueArea().containsRectangle (g.getClipBounds()))
        return;

    juce::Path screen;
    screen.addRoundedRectangle (getLocalBounds().toFloat(), cornerRadius);
    g.reduceClipRegion (screen);
}

void ScoreScope::paintScreen (juce::Graphics& g) const
{
    g.fillAll (screenColour);
}

void ScoreScope::paintRows (juce::Graphics& g, const scope::Plot& plot) const
{
    g.setFont (monoFont (rowFontHeight));

    for (int k = plot.rows.lo; k <= plot.rows.hi; ++k)
    {
        const auto y = plot.rowCentre (k);
        const auto root = isRootRowOf (shown.scale, k);
        g.setColour (green (root ? 0.22f : 0.07f));
        g.fillRect (juce::Rectangle<float> (plot.left, y - 0.3f, plot.width, 0.6f));

        if (! root)
            continue;

        const juce::Rectangle<float> labelBox { 12.0f, y - 5.0f, 30.0f, 10.0f };

        if (! intersectsClip (g, labelBox))
            continue;

        g.setColour (green (140));
        g.drawText (rowLabel (k), labelBox, juce::Justification::centredLeft, false);
    }
}

void ScoreScope::paintBeatsAndHeads (juce::Graphics& g, const scope::Plot& plot, const MarksInRegion& marks) const
{
    g.setColour (green (31));

    for (int beat = 0; beat < numBeatLines; ++beat)
        if (marks.beatLines[(size_t) beat])
            g.fillRect (beatLineOf (plot, beat));

    g.setColour (green (18));

    for (size_t h = 0; h < (size_t) numHeads; ++h)
        if (marks.shades[h])
            g.fillRect (shadeOf (plot, shown.headStep[h]));
}

ScoreScope::MarksInRegion ScoreScope::marksInRegion (juce::Graphics& g, const scope::Plot& plot) const
{
    // Asked while the region is still a list of rectangles: once it is clipped to a shape, the
    // renderer only knows its bounds, and a mark outside the region still costs its full height
    // of clipping. What lies wholly outside draws nothing and is left out.
    MarksInRegion marks {};

    for (int i = 0; i < numSteps; ++i)
        marks.bars[(size_t) i] = intersectsClip (g, markOf (shown, plot, i));

    for (int beat = 0; beat < numBeatLines; ++beat)
        marks.beatLines[(size_t) beat] = intersectsClip (g, beatLineOf (plot, beat));

    for (size_t h = 0; h < (size_t) numHeads; ++h)
    {
        const auto s = shown.headStep[h];
        marks.shades[h] = s >= 0 && s < numSteps && intersectsClip (g, shadeOf (plot, s));
        const auto letter = letterBoxOf (shown, plot, (int) h);
        marks.letters[h] = ! letter.isEmpty() && intersectsClip (g, letter);
    }

    marks.header = intersectsClip (g, headerBoxOf (*this));
    marks.caption = intersectsClip (g, captionBoxOf (*this));
    return marks;
}

void ScoreScope::paintSteps (juce::Graphics& g, const scope::Plot& plot, const StepSet& inRegion) const
{
    const auto& f = shown;
    const auto u = plot.columnWidth;
    const auto onePixelPerUnit = drawsOnePixelPerUnit (g);

    for (int i = 0; i < numSteps; ++i)
    {
        if (! inRegion[(size_t) i])
            continue;

        const auto x = plot.columnLeft (i);
        const auto inside = i < f.length;
        const auto degree = f.degrees[(size_t) i];

        if (degree == restDegree)
        {
            g.setColour (green (inside ? 0.3f : 0.1f));
            g.fillRect (markOf (f, plot, i));
            continue;
        }

        const auto glow = glowOf (f, plot, i);
        juce::Graphics::ScopedSaveState state (g);

        // The renderer rasterises a filled path over the height of the whole clip; cut down to the
        // bar, it rasterises the bar's rows only. (On whole pixels only, where that cuts nothing.)
        if (onePixelPerUnit)
            g.reduceClipRegion (glow.expanded (1.0f).getSmallestIntegerContainer());

        const auto top = plot.rowCentre (degree + f.shift) - 2.2f;
        const auto underHead = std::find (f.headStep.begin(), f.headStep.end(), i) != f.headStep.end();
        const auto on = f.stepOn[(size_t) i];
        const auto brightness = stepBrightness (inside, on, underHead);
        const auto barWidth = juce::jmax (u - 6.0f, 0.0f);

        g.setColour (green (brightness * 0.1f));
        g.fillRoundedRectangle (glow, 3.0f);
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

void ScoreScope::paintLetters (juce::Graphics& g, const scope::Plot& plot, const MarksInRegion& marks) const
{
    for (int h = 0; h < numHeads; ++h)
    {
        if (! marks.letters[(size_t) h])
            continue;

        g.setColour (green (shown.headNote[(size_t) h] >= 0 ? 1.0f : 0.45f));
        letterLines[(size_t) h].draw (g, headLetter (h), monoFont (letterFontHeight), letterBoxOf (shown, plot, h),
                                      juce::Justification::centred);
    }
}

void ScoreScope::paintHeaderAndCaption (juce::Graphics& g, const MarksInRegion& marks) const
{
    const auto header = headerBoxOf (*this);

    g.setFont (monoFont (headerFontHeight));

    if (marks.header)
    {
        g.setColour (green (217));
        g.drawText (keyTextOf (shown), header, juce::Justification::centredLeft, false);
        g.drawText (shiftTextOf (shown), header, juce::Justification::centredRight, false);
    }

    if (marks.caption)
    {
        g.setColour (green (235));
        g.drawText (caption, captionBoxOf (*this), juce::Justification::centredLeft, false);
    }
}
} // namespace ov::ui

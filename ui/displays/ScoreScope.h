#pragma once

#include "ui/displays/ScopeFrame.h"
#include "ui/readings/PanelReadings.h"

#include "ui/displays/ScopeGeometry.h"
#include "ui/look/TextDrawing.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class OrvikProcessor;

namespace ov::ui
{
/** The green score display: the sixteen steps drawn at the pitch they play after the shift shown,
    over note-named rows and beat lines, with the heads' columns and letters on top, a header with key,
    scale and shift, and the panel's message line (`caption`) at the bottom, under a glass image.

    It paints what it read from the processor's score, parameters and engine status (through the
    readings) at its last refresh(), which the panel calls on every tick; a refresh repaints only
    what changed: the whole display when the bars or rows move (a score, shift or key change), else
    the columns a head came to or left, the letter of a head that started or ended a note, and the
    header when its text changed. The message line repaints the part of it that changes. The display
    draws its own dark screen; the glass goes over everything.

    Its one mouse action: a drag that moves dragStartDistance or more from the press calls onDragOut,
    once per press, and the panel hands the pattern out from there. A click does nothing. */
class ScoreScope : public juce::Component
{
public:
    explicit ScoreScope (const OrvikProcessor& processor);

    /** The message line, written by the panel; repaints the part of the line that changes. */
    void setCaption (const juce::String& text);
    const juce::String& getCaption() const noexcept { return caption; }

    /** The glass drawn over the screen ("crt_glass" on the panel); a null image leaves it unglazed. */
    void setGlassImage (const juce::Image& image);

    /** Reads the processor and repaints what changed since the last read; the panel calls it on
        every tick. */
    void refresh();

    /** The most a head arriving on or leaving `step` repaints: the column's height of the plot,
        with all of its bar, and the band of its letters (as wide as four heads on it need). */
    juce::RectangleList<int> columnArea (int step) const;
    /** The area a change of head's letter alone repaints (its brightness, when it starts or ends a
        note); empty while the head stands on no step. */
    juce::Rectangle<int> letterArea (int head) const;
    /** What the screen covers with opaque paint: the bounds less the rounded corners, a unit
        inside. The panel need not paint its backdrop there. */
    juce::RectangleList<int> opaqueArea() const;
    /** The header's area, and the part of the message line a change from `before` to `after` repaints. */
    juce::Rectangle<int> headerArea() const;
    juce::Rectangle<int> captionChangeArea (const juce::String& before, const juce::String& after) const;
    /** What of that a change of the message line repaints: the runs of glyphs that differ or moved. */
    juce::RectangleList<int> captionChangeRuns (const juce::String& before, const juce::String& after) const;

    /** The header's left text: the root and the scale, e.g. "D DORIAN". */
    juce::String keyText() const;
    /** The header's right text: "SHIFT +2", with " > +3" while a new shift waits and "  SLOT 2"
        while the song plays. */
    juce::String shiftText() const;
    /** The note name printed beside row k (a shifted degree): the name and octave of the note on
        root rows, empty on the others. */
    juce::String rowLabel (int row) const;
    /** Whether row k is a root row (drawn brighter and named). */
    bool isRootRow (int row) const;

    void paint (juce::Graphics&) override;

    /** Called on the message thread when a drag on the display starts. */
    std::function<void()> onDragOut;
    /** How far the pointer moves from the press before a drag starts, as JUCE's own drags count it. */
    static constexpr int dragStartDistance = 4;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    ScopeFrame readFrame() const;
    scope::Plot plotOf (const ScopeFrame&) const;
    static juce::String keyTextOf (const ScopeFrame&);
    static juce::String shiftTextOf (const ScopeFrame&);
    static juce::Rectangle<float> letterBoxOf (const ScopeFrame&, const scope::Plot&, int head);
    static juce::Rectangle<int> columnBodyOf (const ScopeFrame&, const scope::Plot&, int step);
    static juce::Rectangle<int> lettersBandOf (const scope::Plot&, int step, int sharing);
    void repaintChangedMarks (const ScopeFrame& next, int step);

    /** Which marks reach the region being repainted, asked of the region itself before a paint
        clips to it as one shape. */
    static constexpr int numBeatLines = numSteps / 4 + 1;
    using StepSet = std::array<bool, numSteps>;
    struct MarksInRegion
    {
        StepSet bars;
        std::array<bool, numBeatLines> beatLines;
        std::array<bool, numHeads> shades, letters;
        bool header, caption;
    };
    MarksInRegion marksInRegion (juce::Graphics&, const scope::Plot&) const;

    void clipToScreen (juce::Graphics&) const;
    void paintScreen (juce::Graphics&) const;
    void paintRows (juce::Graphics&, const scope::Plot&) const;
    void paintBeatsAndHeads (juce::Graphics&, const scope::Plot&, const MarksInRegion&) const;
    void paintSteps (juce::Graphics&, const scope::Plot&, const StepSet& inRegion) const;
    void paintLetters (juce::Graphics&, const scope::Plot&, const MarksInRegion&) const;
    void paintHeaderAndCaption (juce::Graphics&, const MarksInRegion&) const;

    PanelReadings readings;
    juce::Image glass;
    juce::String caption;
    ScopeFrame shown;

    mutable std::array<LaidOutLine, numHeads> letterLines; // the heads' letters, laid out where they stand
    bool dragOutStarted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScoreScope)
};
} // namespace ov::ui

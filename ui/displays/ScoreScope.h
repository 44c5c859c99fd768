#pragma once

#include "ui/displays/ScopeFrame.h"
#include "ui/readings/PanelReadings.h"

#include "ui/displays/ScopeGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class OrvikProcessor;

namespace ov::ui
{
/** The green score display: the sixteen steps drawn at the pitch they play after the shift shown,
    over note-named rows and beat lines, with the heads' columns and letters on top, a header with key,
    scale and shift, and the panel's message line (`caption`) at the bottom, under a glass image.

    It paints what it read from the processor's score, parameters and engine status (through the
    readings) at its last refresh(), which the panel calls on every timer tick; a refresh repaints only
    what changed: the whole display when the bars or rows move (a score, shift or key change), else
    the columns whose head marks changed and the header when its text changed. The message line
    repaints when its text changes. The display draws its own dark screen; the glass goes over
    everything.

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
        every timer tick. */
    void refresh();

    /** The area of the display a change of the head marks on `step` repaints: the column from the
        letters down to the rest marks, and the letters' band a little wider. */
    juce::RectangleList<int> columnArea (int step) const;
    /** The header's area, and the part of the message line a change from `before` to `after` repaints. */
    juce::Rectangle<int> headerArea() const;
    juce::Rectangle<int> captionChangeArea (const juce::String& before, const juce::String& after) const;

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

    void paintScreen (juce::Graphics&) const;
    void paintRows (juce::Graphics&, const scope::Plot&) const;
    void paintBeatsAndHeads (juce::Graphics&, const scope::Plot&) const;
    void paintSteps (juce::Graphics&, const scope::Plot&) const;
    void paintLetters (juce::Graphics&, const scope::Plot&) const;
    void paintHeaderAndCaption (juce::Graphics&) const;

    PanelReadings readings;
    juce::Image glass;
    juce::String caption;
    ScopeFrame shown;
    bool dragOutStarted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScoreScope)
};
} // namespace ov::ui

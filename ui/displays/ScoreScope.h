#pragma once

#include "ui/readings/PanelReadings.h"

#include <juce_gui_basics/juce_gui_basics.h>

class OrvikProcessor;

namespace ov::ui
{
/** The green score display: the sixteen steps drawn at the pitch they play after the shift shown,
    over note-named rows and beat lines, with the heads' columns and letters on top, a header with key,
    scale and shift, and the panel's message line (`caption`) at the bottom, under a glass image.

    It reads the processor's score, parameters and engine status (through the readings) while painting and keeps no copy of
    them; the panel repaints it on every timer tick (refresh()). It ignores the mouse. The display
    draws its own dark screen; the glass goes over everything. */
class ScoreScope : public juce::Component
{
public:
    explicit ScoreScope (const OrvikProcessor& processor);

    /** The message line, written by the panel. */
    juce::String caption;

    /** The glass drawn over the screen ("crt_glass" on the panel); a null image leaves it unglazed. */
    void setGlassImage (const juce::Image& image);

    /** Repaints; the panel calls it on every timer tick. */
    void refresh() { repaint(); }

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

private:
    struct Frame;

    Frame readFrame() const;
    void paintScreen (juce::Graphics&) const;
    void paintRows (juce::Graphics&, const Frame&) const;
    void paintBeatsAndHeads (juce::Graphics&, const Frame&) const;
    void paintSteps (juce::Graphics&, const Frame&) const;
    void paintLetters (juce::Graphics&, const Frame&) const;
    void paintHeaderAndCaption (juce::Graphics&) const;

    PanelReadings readings;
    juce::Image glass;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScoreScope)
};
} // namespace ov::ui

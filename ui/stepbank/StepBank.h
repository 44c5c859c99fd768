#pragma once

#include "ui/readings/PanelReadings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

class OrvikProcessor;

namespace ov::ui
{
/** The score editor in the middle of the panel: sixteen step sliders over a row of step keys, a
    printed scale on the left and four rows of LEDs on top that show which step each head reads.

    The sliders edit the layer chosen at EDIT (the processor's edit layer): the degree or REST of each
    step on the NOTE layer, otherwise the step's value in that layer. The keys switch steps on and off.
    Every edit goes through the processor's edit operations (which drop the program number, tell the
    host and record undo) and is described through onMessage; everything from a press to its release
    is one undo step.

    Mouse: a press sets the column under the pointer to the value under it (a right-click or a
    double-click sets the layer's rest value instead); a drag sets every column between the previous
    event's column and the current one to the value under the pointer, so fast drags leave no gaps.
    A press on the key row flips that key; dragging along the row copies the new state to every key
    under the pointer. Presses on the scale (left of the columns) and their drags do nothing.

    The bank draws the slot each cap rides in under its scale and caps.

    The bank paints the score from the processor's readings and the LEDs from where the heads stood at
    its last refresh(), which the panel calls on every tick and the bank after every mouse
    event: it repaints the whole bank when anything but the LEDs changed (see fingerprint()), else only
    the LEDs that changed. It places itself at its panel bounds when constructed. */
class StepBank : public juce::Component
{
public:
    explicit StepBank (OrvikProcessor& processor);
    ~StepBank() override;

    /** Receives the text that describes each edit, e.g. "STEP 07  VELOCITY 64%" or "STEP 03 ON". */
    std::function<void (const juce::String&)> onMessage;
    /** Runs when the mouse button is released. */
    std::function<void()> onRelease;

    /** Repaints everything when the fingerprint differs from the one last drawn, else the LEDs whose
        head moved, started or stopped sounding, or was switched on or off. */
    void refresh();

    /** The area of head h's LED over a column. */
    juce::Rectangle<int> ledArea (int head, int column) const;

    /** Writes one slider value (0..1) of the edited layer into column `column` and reports it.
        Float layers are stored on the saved state's four-decimal grid, so the value reads back
        exactly from a saved project or preset. */
    void setStep (int column, float value);

    /** A 32-bit hash of everything the bank draws besides the LEDs: the edited layer, the length,
        the shown shift, the held key, and each step's value and key. */
    juce::uint32 fingerprint() const;
    juce::uint32 getLastFingerprint() const noexcept { return lastFingerprint; }

    /** The slider value (0..1) of a column in the edited layer, as it is drawn. */
    float sliderValue (int column) const;

    /** The column of the key held under the mouse button, -1 when none. */
    int getHeldKey() const noexcept { return heldKey; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    /** What a head's row of LEDs shows: the step it reads (none outside 0..15), whether it is on and
        whether it sounds. */
    struct HeadLeds
    {
        int step = -1;
        bool on = false, sounding = false;

        bool operator!= (const HeadLeds& o) const noexcept { return step != o.step || on != o.on || sounding != o.sounding; }
    };

    std::array<HeadLeds, numHeads> readLeds() const;
    void repaintLed (int head, int column);

    int editLayer() const;
    void pressKey (int column);
    void report (const juce::String& text) const;
    static juce::String keyText (int column, bool on);
    void beginEditGroup();
    void endEditGroup();
    juce::String describeValue (int layer, float value) const;

    juce::Rectangle<int> columnStrip (int column) const;
    void paintSlots (juce::Graphics&) const;
    /** Which columns' strips reach the region being repainted. */
    using ColumnSet = std::array<bool, numSteps>;
    void paintScale (juce::Graphics&, int layer, const ColumnSet& inRegion) const;
    void paintLeds (juce::Graphics&, int column) const;
    void paintColumn (juce::Graphics&, int column, int length) const;

    OrvikProcessor& processor;
    PanelReadings readings;

    juce::Image faderCap;
    std::array<juce::Image, 4> keyUp, keyDown, ledOn, ledOff;

    juce::uint32 lastFingerprint = 0;
    std::array<HeadLeds, numHeads> shownLeds;
    int lastColumn = 0;
    int heldKey = -1;
    bool onKeys = false;
    bool keyState = true;
    bool active = true;
    bool inEditGroup = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepBank)
};
} // namespace ov::ui

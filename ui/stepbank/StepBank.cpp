/*
 * Turns mouse gestures on the step sliders and keys into processor edits and repaints what has
 * changed. mouseDown() decides what the gesture works on and opens an edit group, mouseDrag()
 * relies on those decisions, and mouseUp() closes the group, so one gesture is one undo step. Step
 * values are not stored here: edits go to the processor and are read back through the readings.
 * refresh() compares these with what was last shown, so it also picks up changes made elsewhere.
 */
#include "ui/stepbank/StepBank.h"

#include "ui/look/Images.h"
#include "ui/stepbank/LayerScales.h"
#include "ui/stepbank/StepBankGeometry.h"

#include "engine/Names.h"
#include "plugin/OrvikProcessor.h"
#include "programs/ScoreEditing.h"

namespace ov::ui
{
namespace
{
constexpr const char* keyColours[4] { "red", "orange", "yellow", "cream" };
constexpr const char* headLetters[4] { "a", "b", "c", "d" };

constexpr juce::uint32 fnvOffset = 2166136261u;
constexpr juce::uint32 fnvPrime = 16777619u;
constexpr float fingerprintResolution = 4096.0f;

struct Fold
{
    juce::uint32 hash = fnvOffset;

    // Multiplying before each value is mixed in makes the result depend on order, so two steps
    // trading values change it. The unsigned product wraps by definition.
    void add (int value) noexcept { hash = (hash * fnvPrime) ^ (juce::uint32) value; }
};

juce::String stepNumber (int column)
{
    return juce::String (column + 1).paddedLeft ('0', 2);
}
} // namespace

StepBank::StepBank (OrvikProcessor& p)
    : processor (p), readings (p), faderCap (loadImage ("fader_cap"))
{
    for (size_t i = 0; i < 4; ++i)
    {
        keyUp[i] = loadImage (juce::String ("stepkey_") + keyColours[i] + "_up");
        keyDown[i] = loadImage (juce::String ("stepkey_") + keyColours[i] + "_down");
        ledOn[i] = loadImage (juce::String ("led_") + headLetters[i] + "_on");
        ledOff[i] = loadImage (juce::String ("led_") + headLetters[i] + "_off");
    }

    setBounds (stepbank::panelX, stepbank::panelY, stepbank::width, stepbank::height);
    shownLeds = readLeds();
}

StepBank::~StepBank()
{
    // A drag cut short by the editor closing still ends as one undo step.
    endEditGroup();
}

int StepBank::editLayer() const
{
    return readings.editLayer();
}

float StepBank::sliderValue (int column) const
{
    const auto layer = editLayer();
    const auto c = juce::jlimit (0, numSteps - 1, column);

    // The NOTE layer is stored as whole degrees, so its slider position has to be worked out; the
    // other layers store the position itself.
    if (layer == layerNote)
        return valueOfDegree (readings.degree (c));

    return readings.layerValue (layer, c);
}

//==============================================================================
juce::uint32 StepBank::fingerprint() const
{
    // Covers what calls for a full repaint. The lamps are left out, because a head moving to its
    // next step would otherwise redraw the whole bank.
    Fold fold;
    fold.add (editLayer());
    fold.add (readings.length());
    fold.add (readings.shownShift());
    fold.add (heldKey);

    for (int c = 0; c < numSteps; ++c)
    {
        fold.add ((int) (sliderValue (c) * fingerprintResolution));
        fold.add (readings.stepOn (c) ? 1 : 0);
    }

    return fold.hash;
}

std::array<StepBank::HeadLeds, numHeads> StepBank::readLeds() const
{
    std::array<HeadLeds, numHeads> leds;

    for (size_t h = 0; h < leds.size(); ++h)
    {
        const auto step = readings.headStep ((int) h);
        // A step outside the bank becomes -1, which repaintLed() skips.
        leds[h] = { step >= 0 && step < numSteps ? step : -1, readings.headOn ((int) h), readings.headNote ((int) h) >= 0 };
    }

    return leds;
}

void StepBank::refresh()
{
    const auto now = fingerprint();
    const auto leds = readLeds();

    // The full repaint covers the lamps as well, so their new state is taken over and the
    // lamp-by-lamp pass is skipped.
    if (now != lastFingerprint)
    {
        lastFingerprint = now;
        shownLeds = leds;
        repaint();
        return;
    }

    for (size_t h = 0; h < leds.size(); ++h)
    {
        if (leds[h] != shownLeds[h])
        {
            // Both places need it: the old column to clear the lamp the head has left, the new one
            // to draw it.
            repaintLed ((int) h, shownLeds[h].step);
            repaintLed ((int) h, leds[h].step);
        }
    }

    shownLeds = leds;
}

void StepBank::repaintLed (int head, int column)
{
    if (column >= 0)
        repaint (ledArea (head, column));
}

juce::Rectangle<int> StepBank::ledArea (int head, int column) const
{
    const auto h = (size_t) juce::jlimit (0, numHeads - 1, head);
    // The area takes the larger of the two images at half their pixel size, so it covers the lamp
    // whichever way it switches. The extra unit around it takes in soft edges.
    const auto& image = ledOff[h].isValid() ? ledOff[h] : ledOn[h];
    const auto size = juce::jmax ((float) image.getWidth(), (float) ledOn[h].getWidth()) * 0.5f;
    const auto height = juce::jmax ((float) image.getHeight(), (float) ledOn[h].getHeight()) * 0.5f;
    return juce::Rectangle<float> (size, height)
        .withCentre ({ stepbank::columnCentre (column), stepbank::ledRows[h] })
        .expanded (1.0f)
        .getSmallestIntegerContainer();
}

//==============================================================================
void StepBank::setStep (int column, float value)
{
    const auto layer = editLayer();
    const auto c = juce::jlimit (0, numSteps - 1, column);
    value = juce::jlimit (0.0f, 1.0f, value);

    // Done before the text is built, so the message describes the value that is handed over for
    // storing. The NOTE layer needs no grid, as it is stored as a degree.
    if (layer != layerNote)
        value = onSavedGrid (value);

    const auto text = "STEP " + stepNumber (c) + "  " + describeValue (layer, value);

    if (layer == layerNote)
        processor.setStepDegree (c, degreeFromValue (value), text);
    else
        processor.setStepValue (layer, c, value, text);

    report (text);
}

juce::String StepBank::describeValue (int layer, float value) const
{
    if (layer != layerNote)
        return layerNames()[layer] + " " + layerValueText (layer, value);

    const auto degree = degreeFromValue (value);

    if (degree == restDegree)
        return "REST";

    // The number is the stored degree counted from 1, while the note name includes the shift:
    // degree 0 with a shift of 2 reads DEGREE 1 followed by the name of degree 2.
    return "DEGREE " + juce::String (degree + 1) + "  " + readings.noteNameOfDegree (degree + readings.shownShift());
}

void StepBank::report (const juce::String& text) const
{
    if (onMessage)
        onMessage (text);
}

juce::String StepBank::keyText (int column, bool on)
{
    return "STEP " + stepNumber (column) + (on ? " ON" : " OFF");
}

void StepBank::pressKey (int column)
{
    // The new state is fixed at the press. A drag then gives this same state to the keys it
    // crosses instead of toggling each one.
    keyState = ! readings.stepOn (column);
    heldKey = column;
    processor.setStepKey (column, keyState, keyText (column, keyState));
    report (keyText (column, keyState));
}

void StepBank::beginEditGroup()
{
    // The flag keeps begin and end paired: a second press during a gesture opens no further group,
    // and ending twice, as when the destructor follows a mouseUp(), does nothing.
    if (! inEditGroup)
        processor.beginEditGroup();

    inEditGroup = true;
}

void StepBank::endEditGroup()
{
    if (inEditGroup)
        processor.endEditGroup();

    inEditGroup = false;
}

//==============================================================================
void StepBank::mouseDown (const juce::MouseEvent& e)
{
    // A press left of the columns disables the whole gesture, even if the drag later enters them.
    active = e.position.x >= stepbank::columnsLeft;

    if (! active)
        return;

    const auto column = stepbank::columnAt (e.position.x);
    // Decided once for the gesture, so a slider drag that strays down over the keys still moves
    // sliders.
    onKeys = e.position.y > stepbank::keyRowTop;
    lastColumn = column;
    // Has to come before the first edit, or that edit would fall outside the group and need an
    // undo of its own.
    beginEditGroup();

    if (onKeys)
        pressKey (column);
    else if (e.mods.isRightButtonDown() || e.getNumberOfClicks() > 1)
        setStep (column, layerScale (editLayer()).restValue);
    else
        setStep (column, quantise (editLayer(), stepbank::valueAt (e.position.y)));

    refresh();
}

void StepBank::mouseDrag (const juce::MouseEvent& e)
{
    if (! active)
        return;

    const auto column = stepbank::columnAt (e.position.x);

    if (onKeys)
    {
        // Drag events also arrive while the pointer stays on one key; the test keeps them from
        // sending the same edit again.
        if (readings.stepOn (column) != keyState)
            processor.setStepKey (column, keyState, keyText (column, keyState));

        heldKey = column;
    }
    else
    {
        const auto layer = editLayer();
        const auto value = e.mods.isRightButtonDown() ? layerScale (layer).restValue
                                                      : quantise (layer, stepbank::valueAt (e.position.y));

        // A fast drag can jump over columns between two events. Going from column 3 to column 6
        // sets 3, 4, 5 and 6 to the current value, so no gap is left.
        for (int c = juce::jmin (column, lastColumn); c <= juce::jmax (column, lastColumn); ++c)
            setStep (c, value);
    }

    lastColumn = column;
    refresh();
}

void StepBank::mouseUp (const juce::MouseEvent&)
{
    // Cleared before refresh(), because the held key is part of the fingerprint and its change is
    // what gets the key redrawn.
    heldKey = -1;
    endEditGroup();
    refresh();

    // Called after the group is closed, and also when the press was outside the columns and edited
    // nothing.
    if (onRelease)
        onRelease();
}
} // namespace ov::ui

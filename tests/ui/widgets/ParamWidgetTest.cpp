/*
 * Checks the behaviour that parameter widgets share, using a film knob as the concrete one. A
 * widget works in one of two modes: attached to a parameter, where changes reach the host as
 * gestures, or in choice mode, where numChoices, getChoice and setChoice stand in for a parameter
 * and the host sees nothing. The tests also cover the moments when the link breaks, namely
 * reattaching, detaching and destruction.
 */
#include "WidgetFixture.h"

#include "ui/widgets/FilmKnob.h"

namespace ov::test
{
namespace
{
using ParamWidgetTest = WidgetFixture;

TEST_F (ParamWidgetTest, AttachReadsTheCurrentValueAtOnce)
{
    // Set before the knob exists, so the knob can learn the value only by reading it in attach().
    setFromHost ("h1_vel", param ("h1_vel").convertTo0to1 (64.0f));
    ui::FilmKnob knob (2, 300);
    knob.attach (&param ("h1_vel"));
    EXPECT_FLOAT_EQ (knob.getValue(), param ("h1_vel").convertTo0to1 (64.0f));
    // The index counts from the bottom of the range: with 127 choices starting at 1, the value 64
    // is index 63.
    EXPECT_EQ (knob.getIndex(), 63);
    EXPECT_EQ (knob.getNumChoices(), 127);
}

TEST_F (ParamWidgetTest, ReattachDuringADragClosesTheGestureOnTheOldParameter)
{
    ui::FilmKnob knob (1, 300);
    knob.setBounds (0, 0, 64, 64);
    knob.attach (&param ("swing"));
    recorder.clear();
    MouseDriver mouse (knob);

    mouse.press (30, 30);
    mouse.dragBy (0, -22);
    knob.attach (&param ("gate"));

    EXPECT_FALSE (knob.isInGesture());
    EXPECT_TRUE (recorder.gesturesBalanced());
    EXPECT_EQ (recorder.events.back().kind, HostEvent::end);
    // The end has to name the old parameter. Switching first and closing afterwards would leave
    // "swing" held in the host and end a gesture on "gate" that never began.
    EXPECT_EQ (recorder.events.back().parameterIndex, param ("swing").getParameterIndex());
    EXPECT_FLOAT_EQ (knob.getValue(), param ("gate").getValue());

    mouse.release();   // the gesture is already closed: nothing more reaches the host
    EXPECT_TRUE (recorder.gesturesBalanced());
}

TEST_F (ParamWidgetTest, DetachedWidgetKeepsItsLastValueAndIgnoresInput)
{
    ui::FilmKnob knob (1, 300);
    knob.attach (&param ("swing"));
    setFromHost ("swing", 0.75f);
    knob.attach (nullptr);

    // With no parameter, both setters must leave the stored value alone as well as the old
    // parameter.
    knob.setNormalised (0.1f);
    knob.setIndex (3);
    EXPECT_FLOAT_EQ (knob.getValue(), 0.75f);
    EXPECT_FLOAT_EQ (param ("swing").getValue(), 0.75f);
    EXPECT_TRUE (recorder.events.empty());
}

TEST_F (ParamWidgetTest, ContinuousParameterHasNoIndex)
{
    ui::FilmKnob knob (1, 300);
    knob.attach (&param ("swing"));
    setFromHost ("swing", 0.6f);
    EXPECT_EQ (knob.getIndex(), 0);
    // A continuous parameter has no choices to step through, so setIndex() is ignored and not even
    // an empty gesture is sent.
    knob.setIndex (1);
    EXPECT_FLOAT_EQ (param ("swing").getValue(), 0.6f);
    EXPECT_TRUE (recorder.events.empty());
}

TEST_F (ParamWidgetTest, SetNormalisedClampsAndSnapsToTheParameter)
{
    ui::FilmKnob knob (2, 300);
    knob.attach (&param ("h1_oct"));
    knob.setNormalised (1.7f);
    EXPECT_EQ (param ("h1_oct").getCurrentValueAsText(), "+2 oct");
    knob.setNormalised (0.3f);   // -2 + 4 * 0.3 = -0.8 rounds to -1
    EXPECT_EQ (knob.getIndex(), 1);
    // Two calls outside a drag make two separate gestures.
    EXPECT_EQ (recorder.count (HostEvent::begin), 2);
    EXPECT_TRUE (recorder.gesturesBalanced());
}

struct ChoiceModeCase
{
    int numChoices;
    int returned;
    int index;
};

TEST_F (ParamWidgetTest, ChoiceModeIndexIsClamped)
{
    // The reader's result is limited to 0..numChoices - 1, so 9 of 6 reads as 5 and -3 as 0. With
    // no choices that upper limit would be -1, and the index must still be 0.
    const ChoiceModeCase cases[] = { { 6, 3, 3 }, { 6, 9, 5 }, { 6, -3, 0 }, { 0, 4, 0 }, { 1, 1, 0 } };

    for (const auto& c : cases)
    {
        ui::FilmKnob knob (3, 300);
        knob.numChoices = c.numChoices;
        knob.getChoice = [&c] { return c.returned; };
        EXPECT_EQ (knob.getIndex(), c.index) << c.numChoices << " choices, read " << c.returned;
    }

    // Without a getChoice callback the index falls back to 0.
    ui::FilmKnob noReader (3, 300);
    noReader.numChoices = 6;
    EXPECT_EQ (noReader.getIndex(), 0);
}

TEST_F (ParamWidgetTest, ChoiceModeWritesThroughItsCallbackAndIgnoresDoubleClicks)
{
    ui::FilmKnob edit (3, 300);
    edit.setBounds (0, 0, 60, 60);
    int layer = 2, shown = 0;
    edit.numChoices = 6;
    edit.getChoice = [&] { return layer; };
    edit.setChoice = [&] (int c) { layer = c; };
    edit.onShowValue = [&] (ui::ParamWidget&) { ++shown; };
    MouseDriver mouse (edit);

    mouse.press (30, 30);
    mouse.dragBy (0, -40);   // round(40 / 16) = 3 choices up
    mouse.release();
    EXPECT_EQ (layer, 5);
    // 17 is clamped to the last index, 5, before setChoice sees it.
    edit.setIndex (17);
    EXPECT_EQ (layer, 5);
    // There is no parameter to supply a default, so a double click must leave the layer as it is.
    mouse.doubleClick (30, 30);
    EXPECT_EQ (layer, 5);
    // The last of six choices over the full sweep of 300 is the last frame.
    EXPECT_EQ (edit.getFrameIndex(), 60);
    EXPECT_GE (shown, 3);
    EXPECT_TRUE (recorder.events.empty());
}

TEST_F (ParamWidgetTest, DestroyingAWidgetMidGestureEndsItsGesture)
{
    {
        ui::FilmKnob knob (1, 300);
        knob.setBounds (0, 0, 64, 64);
        knob.attach (&param ("swing"));
        MouseDriver mouse (knob);
        mouse.press (30, 30);
        mouse.dragBy (0, -20);
    }
    // As when an editor closes under the mouse: the host must not keep the parameter touched.
    EXPECT_EQ (recorder.count (HostEvent::begin), 1);
    EXPECT_EQ (recorder.count (HostEvent::end), 1);
    EXPECT_TRUE (recorder.gesturesBalanced());
}
} // namespace
} // namespace ov::test

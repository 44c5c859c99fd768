/*
 * Checks how a film-strip knob picks its picture, and how drags, wheel ticks and double clicks
 * become parameter values and host gestures. makeKnob() supplies a sized, attached knob and an
 * empty recorder; a test then sends input through MouseDriver or setFromHost() and reads the
 * frame, the index, the parameter or the event counts. Begin and end events have to pair up,
 * because a host treats an open gesture as a control still being held.
 */
#include "WidgetFixture.h"

#include "ui/widgets/FilmKnob.h"
#include "ui/look/Images.h"

namespace ov::test
{
namespace
{
class FilmKnobTest : public WidgetFixture
{
protected:
    std::unique_ptr<ui::FilmKnob> makeKnob (int kind, int sweep, const juce::String& id)
    {
        auto knob = std::make_unique<ui::FilmKnob> (kind, sweep);
        knob->setBounds (0, 0, knob->getFrameSize() + 4, knob->getFrameSize() + 4);
        knob->attach (&param (id));
        // Cleared after attaching, so the event counts in the tests start from zero whatever
        // attaching may have sent.
        recorder.clear();
        return knob;
    }
};

TEST_F (FilmKnobTest, ContinuousKnobFramesFollowTheValue)
{
    auto knob = makeKnob (1, 300, "swing");
    // The frame is the value times 60, rounded to nearest: 0.009 gives 0.54 and so already shows
    // frame 1.
    const std::pair<float, int> cases[] = { { 0.0f, 0 }, { 0.5f, 30 }, { 1.0f, 60 }, { 0.25f, 15 }, { 0.009f, 1 } };

    for (const auto& [value, frame] : cases)
    {
        setFromHost ("swing", value);
        EXPECT_EQ (knob->getFrameIndex(), frame) << "value " << value;
    }
}

struct SteppedFrames
{
    const char* id;
    int sweep;
    std::vector<int> frames;
};

TEST_F (FilmKnobTest, SelectorFramesSpreadChoicesOverItsSweep)
{
    // Choices are spread evenly and centred on frame 30, with a sweep of 300 covering all 60
    // steps. A sweep of 240 covers 48, so seven choices run from 6 to 54, 8 apart. For "rate", 280
    // covers 56, so six choices are 11.2 apart from 2: 13.2, 24.4, 35.6 and 46.8 round to 13, 24,
    // 36 and 47.
    const SteppedFrames cases[] = {
        { "h1_speed", 240, { 6, 14, 22, 30, 38, 46, 54 } },
        { "h1_oct", 180, { 12, 21, 30, 39, 48 } },
        { "rate", 280, { 2, 13, 24, 36, 47, 58 } },
    };

    for (const auto& c : cases)
    {
        auto knob = makeKnob (4, c.sweep, c.id);
        // Stops here on a mismatch, since the i / (n - 1) positions below hit choice i only if the
        // parameter has n choices.
        ASSERT_EQ (knob->getNumChoices(), (int) c.frames.size());

        for (int i = 0; i < (int) c.frames.size(); ++i)
        {
            setFromHost (c.id, (float) i / (float) (c.frames.size() - 1));
            EXPECT_EQ (knob->getIndex(), i);
            EXPECT_EQ (knob->getFrameIndex(), c.frames[(size_t) i]) << c.id << " index " << i;
        }
    }
}

// Rendered at twice the panel size, a knob's bounds (frame size + 4) match its strip's frame width,
// so the picture must be exactly the chosen frame.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const auto delta = std::abs ((int) p.getAlpha() - (int) q.getAlpha())
                             + std::abs ((int) p.getRed() - (int) q.getRed())
                             + std::abs ((int) p.getGreen() - (int) q.getGreen());
            // The summed difference of alpha, red and green may reach 12 before a pixel counts,
            // which absorbs small rounding from drawing. The loops follow the size of a, so b
            // should have the same size.
            differing += delta > 12 ? 1 : 0;
        }

    return differing;
}

TEST_F (FilmKnobTest, PaintDrawsTheChosenFrameOfTheStrip)
{
    auto knob = makeKnob (1, 300, "swing");
    const auto strip = ui::loadImage ("knobM");
    ASSERT_EQ (knob->getWidth() * 2, strip.getWidth());
    // Frames are stacked downwards, 128 pixels square, so frame 30 starts at row 3840.
    auto frame = [&] (int f) { return strip.getClippedImage ({ 0, f * 128, 128, 128 }); };

    setFromHost ("swing", 0.5f);
    const auto drawn = renderComponent (*knob, 2.0f);
    ASSERT_EQ (drawn.getWidth(), 128);
    EXPECT_LT (differingPixels (drawn, frame (30)), 64);
    // Guards the check above: if neighbouring positions looked alike, a small difference from
    // frame 30 would prove nothing.
    EXPECT_GT (differingPixels (drawn, frame (0)), 300);
}

TEST_F (FilmKnobTest, DragUpOneHundredTenPixelsMovesHalfTheRangeInOneGesture)
{
    auto knob = makeKnob (1, 300, "swing");
    MouseDriver mouse (*knob);

    mouse.press (30, 30);
    EXPECT_TRUE (knob->isInGesture());
    mouse.dragBy (0, -50);
    // Offsets are measured from the press point, not from the previous drag: 110 / 220 is 0.5,
    // whereas adding the earlier 50 would give about 0.73. The two moves give two value events
    // inside one gesture.
    mouse.dragBy (0, -110);
    EXPECT_NEAR (param ("swing").getValue(), 0.5f, 1.0e-6f);
    mouse.release();

    EXPECT_FALSE (knob->isInGesture());
    EXPECT_EQ (recorder.count (HostEvent::begin), 1);
    EXPECT_EQ (recorder.count (HostEvent::end), 1);
    EXPECT_EQ (recorder.count (HostEvent::value), 2);
    EXPECT_TRUE (recorder.gesturesBalanced());
    EXPECT_EQ (knob->getFrameIndex(), 30);
}

TEST_F (FilmKnobTest, ShiftDragIsFineAndHorizontalCountsHalf)
{
    auto knob = makeKnob (1, 300, "swing");
    MouseDriver mouse (*knob);

    mouse.press (30, 30);
    // Shift stretches the full range from 220 pixels to 900.
    mouse.dragBy (0, -110, juce::ModifierKeys::shiftModifier);
    EXPECT_NEAR (param ("swing").getValue(), 110.0f / 900.0f, 1.0e-6f);
    // Without shift, the whole offset from the press is rescaled, so nothing of the fine drag
    // remains. 44 pixels sideways count as 22, and 22 / 220 is 0.1.
    mouse.dragBy (44, 0);
    EXPECT_NEAR (param ("swing").getValue(), 22.0f / 220.0f, 1.0e-6f);
    // A downward offset from the starting value of 0 would go negative and is clamped.
    mouse.dragBy (0, 50);
    EXPECT_EQ (param ("swing").getValue(), 0.0f);
    mouse.release();
    EXPECT_TRUE (recorder.gesturesBalanced());
}

TEST_F (FilmKnobTest, SteppedDragNeedsHalfAChoiceOfMovement)
{
    // One choice takes 16 pixels and halves round away from zero, starting at index 3. So 7 pixels
    // up (0.44) stay put, 8 (0.5) give one step, 23 (1.44) still one and 24 (1.5) two; 8 down give
    // one step back. The 200 pixel drags stop at the ends, 6 and 0.
    const std::pair<float, int> cases[] = { { -7, 3 }, { -8, 4 }, { -23, 4 }, { -24, 5 }, { 8, 2 }, { -200, 6 }, { 200, 0 } };

    for (const auto& [dy, index] : cases)
    {
        auto knob = makeKnob (4, 240, "h1_speed");
        setFromHost ("h1_speed", 0.5f);
        MouseDriver mouse (*knob);
        mouse.press (25, 25);
        mouse.dragBy (0, dy);
        mouse.release();
        EXPECT_EQ (knob->getIndex(), index) << "dy " << dy;
        EXPECT_TRUE (recorder.gesturesBalanced());
    }
}

TEST_F (FilmKnobTest, WheelTicksAddUpOnSteppedKnobs)
{
    auto knob = makeKnob (4, 240, "h1_speed");
    setFromHost ("h1_speed", 0.5f);
    MouseDriver mouse (*knob);

    // On stepped knobs 0.1 adds 0.6 to a running sum, and the index moves once the sum reaches a
    // whole step.
    mouse.wheel (0.1f);
    EXPECT_EQ (knob->getIndex(), 3);
    mouse.wheel (0.1f);
    EXPECT_EQ (knob->getIndex(), 4);
    mouse.wheel (0.1f);
    EXPECT_EQ (knob->getIndex(), 4);   // the sum was emptied by the step
    mouse.wheel (-0.2f);               // 0.6 - 1.2: no reset when the direction changes
    EXPECT_EQ (knob->getIndex(), 4);
    // The sum goes from -0.6 to -1.8, which moves a single choice down.
    mouse.wheel (-0.2f);
    EXPECT_EQ (knob->getIndex(), 3);

    // Five of the ticks above gave two steps; ticks that only add to the sum open no gesture.
    EXPECT_EQ (recorder.count (HostEvent::begin), 2);
    EXPECT_TRUE (recorder.gesturesBalanced());
}

TEST_F (FilmKnobTest, WheelOnContinuousKnobMovesAQuarterPerUnit)
{
    auto knob = makeKnob (2, 300, "h1_chance");
    setFromHost ("h1_chance", 0.5f);
    MouseDriver mouse (*knob);

    // The delta is multiplied by 0.25, so 0.1 adds 0.025. The -4.0 tick would subtract 1.0 and
    // stops at 0. Both ticks are gestures of their own, with no summing.
    mouse.wheel (0.1f);
    EXPECT_NEAR (param ("h1_chance").getValue(), 0.525f, 1.0e-6f);
    mouse.wheel (-4.0f);
    EXPECT_EQ (param ("h1_chance").getValue(), 0.0f);
    EXPECT_EQ (recorder.count (HostEvent::begin), 2);
    EXPECT_TRUE (recorder.gesturesBalanced());
}

TEST_F (FilmKnobTest, DoubleClickResetsToDefaultAsItsOwnGesture)
{
    auto knob = makeKnob (1, 300, "gate");
    setFromHost ("gate", 0.2f);
    MouseDriver mouse (*knob);

    mouse.doubleClick (30, 30);

    EXPECT_NEAR (param ("gate").getValue(), param ("gate").getDefaultValue(), 1.0e-6f);
    EXPECT_FALSE (knob->isInGesture());
    // First click: begin, end. Second press: begin; double-click closes it, then its own begin, value, end.
    EXPECT_EQ (recorder.count (HostEvent::begin), 3);
    EXPECT_EQ (recorder.count (HostEvent::end), 3);
    // The presses themselves write nothing, so the reset is the single value event.
    EXPECT_EQ (recorder.count (HostEvent::value), 1);
    EXPECT_TRUE (recorder.gesturesBalanced());
}

TEST_F (FilmKnobTest, ShowValueRunsOnEnterPressAndEveryChange)
{
    auto knob = makeKnob (1, 300, "swing");
    int shown = 0, left = 0;
    knob->onShowValue = [&] (ui::ParamWidget& w) { EXPECT_EQ (&w, knob.get()); ++shown; };
    knob->onLeave = [&] { ++left; };
    MouseDriver mouse (*knob);

    mouse.enter();
    mouse.press (30, 30);
    mouse.dragBy (0, -10);
    mouse.release();
    mouse.exit();
    // Enter, press and the one drag make three; release and exit add none.
    EXPECT_EQ (shown, 3);
    EXPECT_EQ (left, 1);
}

TEST_F (FilmKnobTest, UnknownKindFallsBackToARealStrip)
{
    // No strip belongs to kind 9, yet something must still be painted, so visible pixels are
    // counted instead of comparing with a particular picture.
    ui::FilmKnob knob (9, 300);
    knob.setBounds (0, 0, 50, 50);
    const auto image = renderComponent (knob);
    int opaque = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            opaque += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;

    EXPECT_GT (opaque, 100);
}
} // namespace
} // namespace ov::test

// A parameter on a seven-segment readout (a head's MIDI channel): dragged, scrolled and double-clicked as
// the panel's other readouts are, in host gestures, and always showing the parameter's value.
#include "WidgetFixture.h"

#include "ProcessorSettings.h"

#include "ui/displays/ParamReadout.h"

namespace ov::test
{
namespace
{
// Joins a readout bound to `h2_ch`, a driver that feeds it mouse events, and the base fixture's
// recorder of host events. Tests set a starting channel, send mouse input, then compare three
// views: the parameter itself, the value the readout shows, and the gestures and changes the host
// received. Parameter changes from outside reach the display through `refresh()`, which tests call
// by hand. The readout must stay declared before `mouse`, which holds a reference to it.
class ParamReadoutTest : public WidgetFixture
{
protected:
    ParamReadoutTest()
    {
        readout.setBounds (0, 0, 36, 24);
        readout.attach (&param ("h2_ch"));
        readout.refresh();
        readout.onShowValue = [this] (ui::ParamWidget&) { ++shown; };
    }

    // Reads the parameter, not the display, so a stale readout cannot hide a wrong value. Rounding
    // absorbs float error from the normalised 0 to 1 range.
    int channel() { return juce::roundToInt (param ("h2_ch").convertFrom0to1 (param ("h2_ch").getValue())); }

    void setChannel (int v)
    {
        setParameter (processor, "h2_ch", (float) v);
        readout.refresh();
        // Drops events from the setup, so later counts cover mouse input alone.
        recorder.clear();
    }

    ui::ParamReadout readout { 2 };
    MouseDriver mouse { readout };
    int shown = 0;
};

TEST_F (ParamReadoutTest, ADragMovesOneChannelPerTenPixelsUpRaisingInOneGesture)
{
    // Distances count from the press and only whole tens move the channel, cut toward zero: -25
    // from 1 gives 2 steps and 3, while -9 and then 9.4 both leave 5 alone.
    const struct
    {
        int start;
        std::vector<float> drags; // vertical distances from the press, one drag event each
        int result;
        int changes;              // host value changes: one per drag event that moves the channel
    } cases[] = {
        { 1, { -25.0f }, 3, 1 },
        { 5, { 10.0f }, 4, 1 },
        { 5, { -9.0f, 9.4f }, 5, 0 },
        { 2, { -12.0f, -25.0f, -31.0f }, 5, 3 },
        { 8, { 20.0f, -20.0f }, 10, 2 },      // back through the start in one event
        { 3, { -500.0f, -600.0f }, 16, 1 },   // held at 16; the second event changes nothing
        { 4, { 400.0f }, 1, 1 },              // and at 1
    };

    for (const auto& c : cases)
    {
        setChannel (c.start);
        mouse.press (18, 12);
        for (auto dy : c.drags)
            mouse.dragBy (0, dy);
        mouse.release();

        EXPECT_EQ (channel(), c.result) << "from " << c.start;
        EXPECT_EQ (readout.getShownValue(), c.result) << "shown at once, from " << c.start;
        // Holds even for the case with no value change: the press and release make the gesture,
        // not the movement.
        EXPECT_EQ (recorder.count (HostEvent::begin), 1) << "from " << c.start;
        EXPECT_EQ (recorder.count (HostEvent::end), 1) << "from " << c.start;
        EXPECT_EQ (recorder.count (HostEvent::value), c.changes) << "from " << c.start;
        EXPECT_TRUE (recorder.gesturesBalanced());
    }
}

TEST_F (ParamReadoutTest, TheWheelStepsByOneAndADoubleClickGoesBackToChannelOne)
{
    setChannel (6);
    mouse.wheel (0.1f); // 0.6 so far
    EXPECT_EQ (channel(), 6);
    mouse.wheel (0.1f);
    EXPECT_EQ (channel(), 7);
    EXPECT_EQ (readout.getShownValue(), 7);
    // The size of a turn does not multiply the step: at the 0.6 per 0.1 above, -0.5 amounts to 3,
    // yet the channel drops by one.
    mouse.wheel (-0.5f);
    EXPECT_EQ (channel(), 6);
    EXPECT_EQ (recorder.count (HostEvent::begin), 2) << "each wheel step a gesture of its own";

    setChannel (12);
    mouse.doubleClick (18, 12);
    EXPECT_EQ (channel(), 1);
    EXPECT_EQ (readout.getShownValue(), 1);
    EXPECT_TRUE (recorder.gesturesBalanced());

    setChannel (16);
    mouse.wheel (0.5f);
    EXPECT_EQ (channel(), 16) << "no channel above 16";
}

TEST_F (ParamReadoutTest, ItShowsWhatTheHostSetsOnceRefreshedAndNamesItselfOnPress)
{
    setParameter (processor, "h2_ch", 9.0f);
    EXPECT_NE (readout.getShownValue(), 9) << "the panel's tick refreshes it";
    readout.refresh();
    EXPECT_EQ (readout.getShownValue(), 9);

    // JUCE drops repaint requests of an invisible component before they reach the cached image, so
    // the counter would stay at 0.
    readout.setVisible (true);
    auto* repaints = new RepaintCounter(); // the readout owns it from here
    readout.setCachedComponentImage (repaints);
    // Installing the image requests a repaint itself, which must not count.
    repaints->count = 0;
    readout.refresh();
    readout.refresh();
    EXPECT_EQ (repaints->count, 0) << "nothing new, nothing repainted";
    setParameter (processor, "h2_ch", 10.0f);
    repaints->count = 0;
    readout.refresh();
    EXPECT_GT (repaints->count, 0) << "a new value is";
    // Deletes the counter, so `repaints` must not be used after this.
    readout.setCachedComponentImage (nullptr);

    shown = 0;
    mouse.press (18, 12);
    mouse.release();
    EXPECT_EQ (shown, 1) << "a press names the control and its value on the message line";

    bool self = false, children = true;
    readout.getInterceptsMouseClicks (self, children);
    EXPECT_TRUE (self);
    EXPECT_EQ (readout.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
}

// The recorder listens to the whole processor, so an edit to any of its parameters would show up
// in the counts.
TEST_F (ParamReadoutTest, UnboundItShowsNothingAndIgnoresEdits)
{
    ui::ParamReadout unbound (2);
    unbound.setBounds (0, 0, 36, 24);
    unbound.refresh();
    EXPECT_TRUE (unbound.isBlank());
    EXPECT_FALSE (readout.isBlank());
    MouseDriver other (unbound);
    other.press (18, 12);
    other.dragBy (0, -40.0f);
    other.release();
    other.doubleClick (18, 12);
    other.wheel (1.0f);
    EXPECT_EQ (recorder.count (HostEvent::value), 0);
    EXPECT_EQ (recorder.count (HostEvent::begin), 0);
}
} // namespace
} // namespace ov::test

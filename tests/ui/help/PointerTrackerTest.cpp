// The pointer as the panel's own mouse events tell it: the component an event went to and where, in
// panel units, whatever the panel's scale; nothing once the pointer has left the panel.
#include "ui/help/PointerTracker.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
using ui::help::PointerTracker;

class PointerTrackerTest : public ::testing::Test
{
protected:
    PointerTrackerTest()
    {
        panel.setBounds (0, 0, 1360, 920);
        panel.addAndMakeVisible (knob);
        panel.addAndMakeVisible (key);
        knob.setBounds (1100, 600, 60, 60);
        key.setBounds (700, 30, 46, 28);
    }

    /** An event the desktop would send to `target`, at a point given in the target's own units. */
    juce::MouseEvent eventAt (juce::Component& target, juce::Point<float> local) const
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), local, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, &target, &target, now, local, now, 1, false);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    juce::Component panel, knob, key;
    PointerTracker tracker { panel };
};

TEST_F (PointerTrackerTest, FollowsTheEventsOfThePanelsComponentsInPanelUnits)
{
    EXPECT_EQ (tracker.pointer().component, nullptr) << "before any event";

    tracker.mouseEnter (eventAt (knob, { 30, 16 }));
    EXPECT_EQ (tracker.pointer().component, &knob);
    EXPECT_EQ (tracker.pointer().onPanel, juce::Point<float> (1130, 616));

    // The editor scales the panel as a whole; panel units stay what they were.
    panel.setTransform (juce::AffineTransform::scale (0.6f).translated (7.0f, 3.0f));
    tracker.mouseMove (eventAt (knob, { 10, 20 }));
    EXPECT_EQ (tracker.pointer().onPanel, juce::Point<float> (1110, 620));

    tracker.mouseMove (eventAt (panel, { 12, 12 }));
    EXPECT_EQ (tracker.pointer().component, &panel);
}

TEST_F (PointerTrackerTest, LeavingOneComponentForAnotherKeepsTheOtherAndLeavingThePanelForgetsIt)
{
    tracker.mouseEnter (eventAt (knob, { 30, 16 }));

    // Moving across: the panel first, then the key, each exit before the next entry.
    tracker.mouseExit (eventAt (knob, { -5, 16 }));
    tracker.mouseEnter (eventAt (panel, { 1095, 616 }));
    tracker.mouseExit (eventAt (panel, { 710, 40 }));
    tracker.mouseEnter (eventAt (key, { 10, 10 }));
    EXPECT_EQ (tracker.pointer().component, &key);
    EXPECT_EQ (tracker.pointer().onPanel, juce::Point<float> (710, 40));

    // An exit that arrives for a component the pointer already left changes nothing.
    tracker.mouseExit (eventAt (knob, { -5, 16 }));
    EXPECT_EQ (tracker.pointer().component, &key);

    tracker.mouseExit (eventAt (key, { 10, -40 }));
    EXPECT_EQ (tracker.pointer().component, nullptr) << "off the panel";
}

TEST_F (PointerTrackerTest, ADragStaysWithThePressedComponentAsTheDesktopKeepsIt)
{
    tracker.mouseDown (eventAt (knob, { 30, 30 }));
    tracker.mouseDrag (eventAt (knob, { 30, -90 }));
    EXPECT_EQ (tracker.pointer().component, &knob);
    EXPECT_EQ (tracker.pointer().onPanel, juce::Point<float> (1130, 510));
    tracker.mouseUp (eventAt (knob, { 30, -90 }));
    EXPECT_EQ (tracker.pointer().component, &knob);
}
} // namespace
} // namespace ov::test

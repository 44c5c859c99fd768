/*
 * Records what a processor reports to its host and feeds hand-made mouse events to a component, so
 * that widget tests can run without a window. The recorder appends each notification to one list,
 * which the queries then read in order. The mouse driver calls the component's handlers directly,
 * without a hit test, and remembers position, modifiers and click count from the press for the
 * drags and the release that follow.
 */
#include "WidgetTestSupport.h"

namespace ov::test
{
HostRecorder::HostRecorder (juce::AudioProcessor& p) : processor (p)
{
    processor.addListener (this);
}

HostRecorder::~HostRecorder()
{
    // The processor must outlive the recorder, since it is used once more here.
    processor.removeListener (this);
}

int HostRecorder::count (HostEvent::Kind kind) const
{
    return (int) std::count_if (events.begin(), events.end(), [kind] (const HostEvent& e) { return e.kind == kind; });
}

bool HostRecorder::gesturesBalanced() const
{
    // Tracks one gesture for all parameters together, without looking at the index: begin, value,
    // end passes, while a second begin before the end fails even for another parameter. An empty
    // list is balanced.
    bool open = false;

    for (const auto& e : events)
    {
        if (e.kind == HostEvent::begin && open)
            return false;
        if (e.kind == HostEvent::end && ! open)
            return false;
        if (e.kind == HostEvent::value && ! open)
            return false;

        if (e.kind != HostEvent::value)
            open = e.kind == HostEvent::begin;
    }

    // A gesture still open after the last event was never ended.
    return ! open;
}

void HostRecorder::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    events.push_back ({ HostEvent::value, index, newValue });
}

void HostRecorder::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    events.push_back ({ HostEvent::begin, index, 0.0f });
}

void HostRecorder::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    events.push_back ({ HostEvent::end, index, 0.0f });
}

juce::MouseEvent MouseDriver::makeEvent (juce::Point<float> position, juce::ModifierKeys mods, int clicks, bool dragged) const
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, downPosition, now, clicks, dragged);
}

void MouseDriver::press (float x, float y, juce::ModifierKeys mods, int clicks)
{
    downPosition = lastPosition = { x, y };
    lastMods = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
    lastClicks = clicks;
    component.mouseDown (makeEvent (lastPosition, lastMods, clicks, false));
}

void MouseDriver::dragBy (float dx, float dy, juce::ModifierKeys mods)
{
    // Offsets count from the press, not from the previous drag: two calls with (5, 0) leave the
    // pointer at 5, not 10.
    lastPosition = downPosition + juce::Point<float> (dx, dy);
    lastMods = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
    component.mouseDrag (makeEvent (lastPosition, lastMods, lastClicks, true));
}

void MouseDriver::dragTo (float x, float y, juce::ModifierKeys mods)
{
    dragBy (x - downPosition.x, y - downPosition.y, mods);
}

void MouseDriver::release()
{
    // Buttons are already up in a mouse-up event. The last argument reports a drag only if the
    // pointer ended away from where it was pressed.
    component.mouseUp (makeEvent (lastPosition, lastMods.withoutMouseButtons(), lastClicks, lastPosition != downPosition));
}

void MouseDriver::doubleClick (float x, float y)
{
    // The order the desktop delivers a double-click in: press, release, press, double-click, release.
    press (x, y);
    release();
    press (x, y, {}, 2);
    component.mouseDoubleClick (makeEvent (lastPosition, lastMods, 2, false));
    release();
}

void MouseDriver::wheel (float deltaY)
{
    juce::MouseWheelDetails details {};
    details.deltaY = deltaY;
    // Uses the last known position, which is (0, 0) on a driver that has not pressed yet.
    component.mouseWheelMove (makeEvent (lastPosition, {}, 0, false), details);
}

void MouseDriver::enter()
{
    component.mouseEnter (makeEvent (lastPosition, {}, 0, false));
}

void MouseDriver::exit()
{
    component.mouseExit (makeEvent (lastPosition, {}, 0, false));
}

juce::Image renderComponent (juce::Component& c, float scale)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, scale);
}
} // namespace ov::test

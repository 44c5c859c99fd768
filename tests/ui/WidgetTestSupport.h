#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace ov::test
{
/** What the host sees of one parameter: gesture begins and ends and value changes, in order. */
struct HostEvent
{
    enum Kind { begin, value, end };
    Kind kind;
    int parameterIndex;
    float normalisedValue;
};

/** A host-side listener on a processor, like the one a plug-in wrapper installs. */
class HostRecorder : public juce::AudioProcessorListener
{
public:
    explicit HostRecorder (juce::AudioProcessor& p);
    ~HostRecorder() override;

    std::vector<HostEvent> events;

    int count (HostEvent::Kind kind) const;
    /** True when begins and ends alternate, starting with a begin, and every value change lies
        inside a gesture. */
    bool gesturesBalanced() const;
    void clear() { events.clear(); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

private:
    juce::AudioProcessor& processor;
};

/** Builds mouse events for a component and delivers them the way the desktop does. */
class MouseDriver
{
public:
    explicit MouseDriver (juce::Component& target) : component (target) {}

    void press (float x, float y, juce::ModifierKeys mods = {}, int clicks = 1);
    void dragBy (float dx, float dy, juce::ModifierKeys mods = {});
    /** A drag event with the pointer at (x, y). */
    void dragTo (float x, float y, juce::ModifierKeys mods = {});
    void release();
    void doubleClick (float x, float y);
    void wheel (float deltaY);
    void enter();
    void exit();

private:
    juce::MouseEvent makeEvent (juce::Point<float> position, juce::ModifierKeys mods, int clicks, bool dragged) const;

    juce::Component& component;
    juce::Point<float> downPosition;
    juce::Point<float> lastPosition;
    juce::ModifierKeys lastMods;
    int lastClicks = 1;
};

/** Counts repaint requests of a component through its cached-image hook (no window needed). */
class RepaintCounter : public juce::CachedComponentImage
{
public:
    int count = 0;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++count; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
    void releaseResources() override {}
};

/** Renders a component into an ARGB image at the given scale. */
juce::Image renderComponent (juce::Component& c, float scale = 1.0f);
} // namespace ov::test

#pragma once

#include "WidgetFixture.h"

#include "ProcessorSettings.h"
#include "ProcessorTransport.h"

#include "ui/OrvikEditor.h"
#include "ui/panel/PanelLayout.h"

#include <memory>
#include <optional>

namespace ov::test
{
/** Drives the panel's mouse by position the way the desktop does: a press goes to the component
    the editor's own hit test finds under the point (so z-order, pointer transparency and the
    panel's scale all take part), and the drags and the release of that press go to the same
    component. Positions are panel units. */
class PanelMouse
{
public:
    explicit PanelMouse (OrvikEditor& e) : editor (e) {}

    /** The component a click at this panel position reaches. */
    juce::Component* componentAt (juce::Point<float> panelPoint) const
    {
        const auto scale = (float) editor.getWidth() / (float) ui::layout::panelWidth;
        return editor.getComponentAt ((panelPoint * scale).roundToInt());
    }

    juce::Component* press (juce::Point<float> at, juce::ModifierKeys mods = {}, int clicks = 1)
    {
        begin (at);
        if (target != nullptr)
            driver->press (local.x, local.y, mods, clicks);
        return target;
    }

    void dragTo (juce::Point<float> at, juce::ModifierKeys mods = {})
    {
        if (target == nullptr)
            return;
        const auto now = toLocal (at);
        driver->dragBy (now.x - local.x, now.y - local.y, mods);
    }

    void release()
    {
        if (target != nullptr)
            driver->release();
    }

    juce::Component* click (juce::Point<float> at, juce::ModifierKeys mods = {})
    {
        auto* c = press (at, mods);
        release();
        return c;
    }

    juce::Component* doubleClick (juce::Point<float> at)
    {
        begin (at);
        if (target != nullptr)
            driver->doubleClick (local.x, local.y);
        return target;
    }

    juce::Component* wheel (juce::Point<float> at, float deltaY)
    {
        begin (at);
        if (target != nullptr)
            driver->wheel (deltaY);
        return target;
    }

    juce::Component* hover (juce::Point<float> at)
    {
        begin (at);
        if (target != nullptr)
            driver->enter();
        return target;
    }

    void leave()
    {
        if (target != nullptr)
            driver->exit();
    }

private:
    void begin (juce::Point<float> at)
    {
        target = componentAt (at);
        driver.reset();

        if (target != nullptr)
        {
            local = toLocal (at);
            driver = std::make_unique<MouseDriver> (*target);
        }
    }

    juce::Point<float> toLocal (juce::Point<float> panelPoint) const
    {
        return target->getLocalPoint (&editor.getPanel(), panelPoint);
    }

    OrvikEditor& editor;
    juce::Component* target = nullptr;
    juce::Point<float> local;
    std::unique_ptr<MouseDriver> driver;
};

/** A real processor with the real editor open on it, a transport to play it with, and a clock the
    test moves by hand. The panel's timer is ticked by the test, not by the message loop. */
class PanelFixture : public WidgetFixture
{
protected:
    PanelFixture()
    {
        editor->setVisible (true); // as it is in a host's window; hit tests skip invisible components
        panel().setClock ([this] { return clockMs; });
        recorder.clear();
    }

    ~PanelFixture() override { editor.reset(); }

    ui::Panel& panel() { return editor->getPanel(); }

    void tick() { panel().timerCallback(); }

    /** Moves the panel's clock on and runs one timer tick. */
    void tickAfter (juce::uint32 ms)
    {
        clockMs += ms;
        tick();
    }

    juce::String messageLine() { return panel().getMessageLine(); }

    template <typename ComponentType>
    ComponentType& find (const juce::String& id)
    {
        auto* c = dynamic_cast<ComponentType*> (panel().findChildWithID (id));
        jassert (c != nullptr);
        return *c;
    }

    static juce::Point<float> centreOf (const ui::layout::Box& box)
    {
        return box.toFloat().getCentre();
    }

    int degree (int step) const { return processor.score.degree[(size_t) step].load(); }
    float layerValue (int layer, int step) const { return processor.score.layer[(size_t) layer][(size_t) step].load(); }

    std::unique_ptr<OrvikEditor> editor { std::make_unique<OrvikEditor> (processor) };
    PanelMouse mouse { *editor };
    juce::uint32 clockMs = 1000000;
};
} // namespace ov::test

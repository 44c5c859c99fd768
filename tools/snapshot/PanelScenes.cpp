/*
 * Puts an editor into a chosen state without a real mouse or keyboard, by calling component
 * handlers directly. A control's centre can be looked up and passed to restPointerAt, and
 * openProgramMenu finds its way with key presses. Those presses look for the menu among the
 * panel's children, so MenusInsidePanel must be the default look by then.
 */
#include "PanelScenes.h"

#include "plugin/OrvikProcessor.h"
#include "programs/FactoryPrograms.h"
#include "ui/browser/ProgramMenu.h"
#include "ui/panel/PanelLayout.h"

namespace ov::snapshot
{
namespace
{
juce::Component* componentAt (OrvikEditor& editor, juce::Point<float> panelPoint)
{
    // Panel units are scaled by the window's width alone, so the window must keep the panel's
    // proportions. At 1.5 times the panel width, point (100, 200) is tested at (150, 300).
    const auto scale = (float) editor.getWidth() / (float) ui::layout::panelWidth;
    return editor.getComponentAt ((panelPoint * scale).roundToInt());
}

void enter (juce::Component& c, juce::Point<float> localPoint)
{
    const auto now = juce::Time::getCurrentTime();
    c.mouseEnter (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), localPoint, {},
                                    juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now,
                                    localPoint, now, 1, false));
}

/** The menu window opened last inside the panel (a submenu lies over its parent). */
juce::Component* topMenu (ui::Panel& panel)
{
    // Children are stored back to front, so searching from the end finds the topmost menu.
    for (int i = panel.getNumChildComponents(); --i >= 0;)
        if (auto* child = panel.getChildComponent (i); child->getName() == "menu")
            return child;

    return nullptr;
}

void pressInMenu (ui::Panel& panel, int keyCode, int times = 1)
{
    // The top menu is looked up again for each press, because a press can open a submenu over it.
    for (int i = 0; i < times; ++i)
        if (auto* menu = topMenu (panel))
            menu->keyPressed (juce::KeyPress (keyCode));
}
} // namespace

std::optional<juce::Point<float>> controlCentre (ui::Panel& panel, const juce::String& componentId)
{
    if (auto* c = panel.findChildWithID (componentId))
        return c->getBounds().toFloat().getCentre();

    return std::nullopt;
}

void restPointerAt (OrvikEditor& editor, juce::Point<float> panelPoint)
{
    auto& panel = editor.getPanel();
    auto* under = componentAt (editor, panelPoint);
    // The panel keeps this function and the raw component pointer in it, so the component must
    // outlive its use. The pointer may be null.
    panel.setPointerSource ([under, panelPoint] { return ui::help::Pointer { under, panelPoint }; });

    if (under != nullptr && under != &panel && under != &editor)
        enter (*under, under->getLocalPoint (&panel, panelPoint));

    // The tick comes last, so that it already finds the new pointer source and the entered
    // component.
    panel.tick();
}

void openProgramMenu (OrvikEditor& editor)
{
    auto& panel = editor.getPanel();
    const auto* processor = dynamic_cast<OrvikProcessor*> (editor.getAudioProcessor());
    const auto program = processor != nullptr ? processor->getPresetIndex() : -1;
    panel.openProgramMenu();

    if (program < 0)
        return;

    // Down from nothing highlighted reaches the first category; right opens it on its first program.
    const auto category = ov::programs::category (program);
    // Counts the earlier programs of the same category: for the third one this gives 2, and so two
    // Down presses from the first. The menu has to list programs in index order.
    int placeInCategory = 0;

    for (int i = 0; i < program; ++i)
        placeInCategory += ov::programs::category (i) == category ? 1 : 0;

    pressInMenu (panel, juce::KeyPress::downKey, ui::browser::programCategories().indexOf (category) + 1);
    pressInMenu (panel, juce::KeyPress::rightKey);
    pressInMenu (panel, juce::KeyPress::downKey, placeInCategory);
}

juce::Component* MenusInsidePanel::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    if (auto* target = options.getTargetComponent())
        if (auto* panel = target->findParentComponentOfClass<ui::Panel>())
            return panel;

    return juce::LookAndFeel_V4::getParentComponentForMenuOptions (options);
}
} // namespace ov::snapshot

#pragma once

#include "ui/OrvikEditor.h"

#include <optional>

namespace ov::snapshot
{
/** The centre of the panel's control with this component ID, in panel units; nothing when the panel
    has no such control. */
std::optional<juce::Point<float>> controlCentre (ui::Panel& panel, const juce::String& componentId);

/** Rests the pointer at a point of the panel (panel units): the component the editor's hit test finds
    there is entered, as the desktop does when the pointer arrives, and the help lookup reads the
    pointer there from now on. Runs one tick of the panel's timer. */
void restPointerAt (OrvikEditor& editor, juce::Point<float> panelPoint);

/** Opens the program menu the tape opens, with the current factory program's category open and the
    program highlighted. While `MenusInsidePanel` is the default look, the menu opens inside the
    panel instead of in windows of its own, so a snapshot of the editor shows it. */
void openProgramMenu (OrvikEditor& editor);

/** The framework's default look, except that pop-up menus aimed at a control of the panel open as
    children of the panel (scaled with it, as a desktop menu scales with its target). */
class MenusInsidePanel : public juce::LookAndFeel_V4
{
public:
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options& options) override;
};
} // namespace ov::snapshot

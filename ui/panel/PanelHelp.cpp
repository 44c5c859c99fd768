// What the help panel says.
#include "ui/panel/Panel.h"

#include "plugin/OrvikProcessor.h"

namespace ov::ui
{
namespace
{
const char* const defaultBody = "Point at any control to see what it does. Drag knobs up and down; double-click to reset.";
} // namespace

// Only the resting texts so far: the program's name and the general hint. Explaining the control
// under the pointer comes with the help texts.
void Panel::updateHelp()
{
    helpPanel.setTexts (processor.getPresetName().toUpperCase(), {}, defaultBody);
}
} // namespace ov::ui

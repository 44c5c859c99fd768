// The program browser at the tape and the dialog that saves a user preset.
#include "ui/panel/Panel.h"

namespace ov::ui
{
// The menu of factory programs and user presets is not built yet: a press on the tape does nothing.
void Panel::openProgramMenu()
{
}

// The save dialog is not built yet: SAVE does nothing.
void Panel::openSaveDialog()
{
}
} // namespace ov::ui

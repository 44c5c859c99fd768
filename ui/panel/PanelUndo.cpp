// Undo and redo from the keyboard: Ctrl+Z takes the last edit back, Ctrl+Shift+Z and Ctrl+Y do it
// again, whenever the panel has the keyboard focus (a click anywhere on it gives it the focus). The
// history is the processor's, so it outlives the editor.
#include "ui/panel/Panel.h"

#include "plugin/OrvikProcessor.h"

namespace ov::ui
{
namespace
{
// The letter a key press carries, in capitals, whichever case the window system reported.
juce::juce_wchar letterOf (const juce::KeyPress& key)
{
    return juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode());
}

bool isUndoKey (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    return mods.isCommandDown() && ! mods.isShiftDown() && letterOf (key) == 'Z';
}

bool isRedoKey (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const auto letter = letterOf (key);
    return mods.isCommandDown() && ((mods.isShiftDown() && letter == 'Z') || (! mods.isShiftDown() && letter == 'Y'));
}
} // namespace

bool Panel::keyPressed (const juce::KeyPress& key)
{
    if (isUndoKey (key))
    {
        undoLastEdit();
        return true;
    }

    if (isRedoKey (key))
    {
        redoLastEdit();
        return true;
    }

    return false;
}

void Panel::undoLastEdit()
{
    const auto description = processor.undo();
    showMessage (description.isEmpty() ? juce::String ("NOTHING TO UNDO") : "UNDO  " + description);
}

void Panel::redoLastEdit()
{
    const auto description = processor.redo();
    showMessage (description.isEmpty() ? juce::String ("NOTHING TO REDO") : "REDO  " + description);
}
} // namespace ov::ui

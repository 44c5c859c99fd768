#include "ui/browser/SavePresetDialog.h"

namespace ov::ui::browser
{
SavePresetDialog::SavePresetDialog (const juce::String& currentName, juce::Component* associatedWith)
    : juce::AlertWindow ("Save preset", "Name this preset", juce::MessageBoxIconType::NoIcon, associatedWith)
{
    addTextEditor (nameField, currentName, {}, false);
    addButton ("Save", saveResult, juce::KeyPress (juce::KeyPress::returnKey));
    addButton ("Cancel", cancelResult, juce::KeyPress (juce::KeyPress::escapeKey));
}

SavePresetDialog::~SavePresetDialog() = default;

juce::String SavePresetDialog::getTypedName() const
{
    const auto* field = getTextEditor (nameField);
    return field != nullptr ? field->getText() : juce::String();
}

void SavePresetDialog::launch (std::function<void (const juce::String&)> onSave)
{
    // The modal manager calls this before it deletes the window, so the field can still be read;
    // the weak pointer only guards against the window having gone some other way.
    auto finished = [dialog = juce::Component::SafePointer<SavePresetDialog> (this),
                     onSave = std::move (onSave)] (int result)
    {
        if (result == saveResult && dialog != nullptr && onSave != nullptr)
            onSave (dialog->getTypedName());
    };

    enterModalState (true, juce::ModalCallbackFunction::create (std::move (finished)), true);

    // Typing goes straight into the name (all of it selected, so it is replaced as a whole).
    if (auto* field = getTextEditor (nameField))
        field->grabKeyboardFocus();
}

void SavePresetDialog::inputAttemptWhenModal()
{
    exitModalState (cancelResult);
}
} // namespace ov::ui::browser

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ov::ui::browser
{
/** The small "Save preset" window: one text field named "name", filled with the current program's
    name, and the buttons Save (also Return) and Cancel (also Escape); a press anywhere outside it
    cancels it too, as it does a menu. It checks nothing itself; whoever receives the name cleans it
    and may refuse it. */
class SavePresetDialog : public juce::AlertWindow
{
public:
    static constexpr int saveResult = 1;
    static constexpr int cancelResult = 0;
    static constexpr const char* nameField = "name";

    /** `associatedWith` (may be null) is the component the window opens centred on. */
    SavePresetDialog (const juce::String& currentName, juce::Component* associatedWith);
    ~SavePresetDialog() override;

    /** The text in the name field. */
    juce::String getTypedName() const;

    /** Shows the dialog without blocking: it takes the keyboard focus, and when it closes it calls
        onSave with the typed name if Save or Return closed it, then deletes itself. Create it with
        new and do not delete it yourself once it is launched. */
    void launch (std::function<void (const juce::String&)> onSave);

    /** A press outside the window while it is open: it closes as Cancel does. */
    void inputAttemptWhenModal() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SavePresetDialog)
};
} // namespace ov::ui::browser

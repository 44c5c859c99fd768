// The program menu at the tape and the dialog that saves a user preset. Both are asynchronous: the
// panel's tick keeps running while they are open, and their callbacks hold only a weak reference to
// the panel, so one that arrives after the editor has closed does nothing.
#include "ui/panel/Panel.h"

#include "plugin/OrvikProcessor.h"
#include "programs/UserPresets.h"
#include "ui/browser/ProgramMenu.h"
#include "ui/browser/SavePresetDialog.h"

namespace ov::ui
{
namespace
{
const char* const presetSaved = "PRESET SAVED";
const char* const presetNotSaved = "COULD NOT SAVE PRESET";
const char* const presetNotLoaded = "COULD NOT LOAD PRESET";
} // namespace

void Panel::openProgramMenu()
{
    // The folder is listed afresh on every opening; the open menu keeps the paths it was built with.
    const auto presets = ov::listUserPresets (OrvikProcessor::getPresetsFolder());
    std::vector<juce::File> presetFiles;

    for (const auto& preset : presets)
        presetFiles.push_back (preset.file);

    auto menu = browser::buildProgramMenu (readings.presetIndex(), presets);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&tape),
                        [panel = juce::Component::SafePointer<Panel> (this), presetFiles] (int result)
                        {
                            if (panel != nullptr)
                                panel->applyMenuChoice (result, presetFiles);
                        });
}

void Panel::applyMenuChoice (int result, const std::vector<juce::File>& presetFiles)
{
    const auto choice = browser::readMenuResult (result);

    switch (choice.kind)
    {
        case browser::MenuChoice::nothing: break;
        case browser::MenuChoice::saveAs: openSaveDialog(); break;
        case browser::MenuChoice::exportMidi: openExportChooser(); break;

        // The tape and the program number follow on the next tick; no message.
        case browser::MenuChoice::factoryProgram: processor.applyPreset (choice.index); break;

        case browser::MenuChoice::userPreset:
        {
            // The file may have gone or changed since the menu was built. A file that does not load
            // changes nothing, and the message line says so.
            const auto file = choice.index < (int) presetFiles.size() ? presetFiles[(size_t) choice.index] : juce::File();

            if (! processor.loadUserPreset (file))
                showMessage (presetNotLoaded);

            break;
        }
    }
}

void Panel::openSaveDialog()
{
    auto* dialog = new browser::SavePresetDialog (readings.presetName(), this);
    dialog->launch ([panel = juce::Component::SafePointer<Panel> (this)] (const juce::String& typedName)
                    {
                        if (panel != nullptr)
                            panel->savePreset (typedName);
                    });
}

void Panel::savePreset (const juce::String& typedName)
{
    // Cleaning the name and refusing an empty one are the processor's business. The tape shows the
    // saved name on the next tick.
    showMessage (processor.saveUserPreset (typedName) ? presetSaved : presetNotSaved);
}
} // namespace ov::ui

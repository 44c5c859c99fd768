/*
 * Builds the program menu and turns the ID it returns back into a choice. Both directions use the
 * same ID offsets, so a user preset's index holds only for the listing the menu was built from.
 */
#include "ui/browser/ProgramMenu.h"

#include "programs/FactoryPrograms.h"

namespace ov::ui::browser
{
namespace
{
juce::PopupMenu categoryMenu (const juce::String& category, int currentProgram)
{
    juce::PopupMenu menu;

    // The ID comes from the program's number in the whole table, not its place in this submenu, so
    // a result can be read without knowing the category.
    for (int program = 0; program < ov::programs::count; ++program)
        if (ov::programs::category (program) == category)
            menu.addItem (menuIds::firstProgram + program, ov::programs::name (program), true, program == currentProgram);

    return menu;
}

juce::PopupMenu userMenu (const std::vector<UserPresetEntry>& presets)
{
    juce::PopupMenu menu;

    for (size_t k = 0; k < presets.size(); ++k)
        menu.addItem (menuIds::firstUserPreset + (int) k, presets[k].displayName, true, false);

    return menu;
}
} // namespace

juce::StringArray programCategories()
{
    juce::StringArray categories;

    for (int program = 0; program < ov::programs::count; ++program)
        categories.addIfNotAlreadyThere (ov::programs::category (program));

    return categories;
}

juce::PopupMenu buildProgramMenu (int currentProgram, const std::vector<UserPresetEntry>& presets)
{
    juce::PopupMenu menu;

    for (const auto& category : programCategories())
        menu.addSubMenu (category, categoryMenu (category, currentProgram), true);

    if (! presets.empty())
        menu.addSubMenu ("User", userMenu (presets), true);

    menu.addSeparator();
    menu.addItem (menuIds::saveAs, "Save as...", true, false);
    menu.addItem (menuIds::exportMidi, "Export MIDI...", true, false);
    return menu;
}

MenuChoice readMenuResult (int result) noexcept
{
    // These two IDs lie above firstUserPreset and must be tested before the ranges, or they would
    // be read as presets.
    if (result == menuIds::saveAs)
        return { MenuChoice::saveAs, -1 };
    if (result == menuIds::exportMidi)
        return { MenuChoice::exportMidi, -1 };

    // The higher range goes first, as its IDs also pass the next test: 1002 gives preset 2, while
    // 5 gives program 4.
    if (result >= menuIds::firstUserPreset)
        return { MenuChoice::userPreset, result - menuIds::firstUserPreset };

    if (result >= menuIds::firstProgram)
        return { MenuChoice::factoryProgram, result - menuIds::firstProgram };

    // A dismissed menu (0) ends here as nothing, with index -1.
    return {};
}
} // namespace ov::ui::browser

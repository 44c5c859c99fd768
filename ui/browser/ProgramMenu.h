#pragma once

#include "programs/UserPresets.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The program menu the tape opens: the factory programs by category, the user's presets, "Save as..."
// and "Export MIDI...". Building it and reading its result are plain functions, so both can be checked
// without showing a menu.
namespace ov::ui::browser
{
/** Item IDs, one flat space over every submenu. 0 is what a menu dismissed without a choice gives. */
namespace menuIds
{
inline constexpr int dismissed = 0;
inline constexpr int firstProgram = 1;     // factory program i has ID i + 1
inline constexpr int firstUserPreset = 1000; // preset file k of the listing has ID 1000 + k
inline constexpr int saveAs = 9000;
inline constexpr int exportMidi = 9001;
} // namespace menuIds

/** The categories of the factory programs, each once, in the order the program table first uses them. */
juce::StringArray programCategories();

/** The whole menu: a submenu per category with its programs (the current one ticked), a "User"
    submenu with the listed preset files by display name when there are any, a separator,
    "Save as..." and "Export MIDI...". */
juce::PopupMenu buildProgramMenu (int currentProgram, const std::vector<UserPresetEntry>& presets);

/** What a menu result asks for. */
struct MenuChoice
{
    enum Kind { nothing, factoryProgram, userPreset, saveAs, exportMidi };

    Kind kind = nothing;
    int index = -1; // the program number, or the position in the preset listing
};

MenuChoice readMenuResult (int result) noexcept;
} // namespace ov::ui::browser

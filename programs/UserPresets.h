#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace ov
{

// User presets: one file per preset, holding the state tree as XML text, directly in one folder of the
// user's documents.

inline constexpr const char* presetFileExtension = ".orvik";

// Documents/Quillmoss/Orvik/Presets. Never creates anything. An empty juce::File when the platform names
// no documents folder: nothing can be saved or listed then.
juce::File userPresetsFolder();

// The name a preset is saved under: white space trimmed at both ends, then made a legal file name
// (characters that are not allowed in file names removed, at most 128 characters). May be empty.
juce::String cleanPresetName (const juce::String& typedName);

// The preset file for a cleaned, non-empty name: always a direct child of `folder`, whatever the name.
juce::File presetFileIn (const juce::File& folder, const juce::String& cleanedName);

// The name a preset file is shown under: the text between the last path separator and the last dot,
// or everything after the separator when the dot is missing or starts the file name.
juce::String presetDisplayName (const juce::String& fullPath);

struct UserPresetEntry
{
    juce::File file;
    juce::String displayName;
};

// The preset files directly in `folder` (extension matched case-insensitively), sorted by full path
// ignoring case. A missing folder gives an empty list.
std::vector<UserPresetEntry> listUserPresets (const juce::File& folder);

// The text of a preset file: XML declaration, then the tree pretty-printed with CR LF line ends and
// long attribute lists wrapped at 60 characters.
juce::String presetFileText (const juce::XmlElement& state);

// Writes a preset file so that a failed write never damages an existing preset of that name.
bool writePresetFile (const juce::File& file, const juce::XmlElement& state);

// Reads a preset file into a tree. Gives an invalid tree for a missing, unreadable, oversized or
// malformed file, and for a document whose root is not the state tree's type `rootType`.
juce::ValueTree readPresetFile (const juce::File& file, const juce::Identifier& rootType);

} // namespace ov

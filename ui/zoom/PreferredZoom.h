#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The panel size the musician last chose from the panel's size menu, kept per user in a small settings
// file of Orvik's beside the presets folder (not in the host's session), so every editor opened later
// starts at it, in any host.
namespace ov::ui::zoom
{
/** "Settings.xml" in the folder that holds the presets folder; an empty juce::File when there is no
    presets folder (nothing is remembered then). */
juce::File settingsFile();

/** The remembered scale, or nothing when the file is missing, unreadable, damaged, or holds no scale
    within 0.6 to 1.5. */
std::optional<double> readPreferredZoom (const juce::File& file);

/** Keeps the scale in the file, creating its folder when needed; other settings in an intact file stay.
    False when it could not be written (the file is then unchanged). */
bool writePreferredZoom (const juce::File& file, double scale);
} // namespace ov::ui::zoom

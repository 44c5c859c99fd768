/*
 * Keeps one scale as an attribute of a small XML file. Reading gives nothing unless the root tag,
 * the attribute, its number and its range all hold, whereas writing loads what is there, changes
 * that one attribute and replaces the file's content.
 */
#include "ui/zoom/PreferredZoom.h"

#include "programs/LimitedFileRead.h"
#include "programs/SafeFileWrite.h"
#include "programs/UntrustedXml.h"
#include "programs/UserPresets.h"
#include "ui/panel/PanelLayout.h"

#include <cstdlib>

namespace ov::ui::zoom
{
namespace
{
constexpr const char* settingsTag = "ORVIK_SETTINGS";
constexpr const char* zoomAttribute = "zoom";

// The file holds a line or two; anything larger is not ours and is not read into memory.
constexpr size_t maxSettingsBytes = 64 * 1024;

std::unique_ptr<juce::XmlElement> readSettings (const juce::File& file)
{
    const auto bytes = readLimitedRegularFile (file, maxSettingsBytes);
    auto xml = parseUntrustedXml (bytes.getData(), bytes.getSize());
    return xml != nullptr && xml->hasTagName (settingsTag) ? std::move (xml) : nullptr;
}

// The whole attribute must be a number: "1.25x" or "" is damage, not 1.25 or 0.
std::optional<double> strictNumber (const juce::String& text)
{
    const auto utf8 = text.trim().toStdString();
    char* end = nullptr;
    const auto value = std::strtod (utf8.c_str(), &end);

    // For empty text strtod leaves end at the start, which is also the end of the text, so
    // emptiness needs its own test.
    if (utf8.empty() || end != utf8.c_str() + utf8.size())
        return std::nullopt;

    return value;
}
} // namespace

juce::File settingsFile()
{
    const auto presets = userPresetsFolder();
    return presets == juce::File() ? juce::File() : presets.getParentDirectory().getChildFile ("Settings.xml");
}

std::optional<double> readPreferredZoom (const juce::File& file)
{
    const auto settings = readSettings (file);

    if (settings == nullptr || ! settings->hasAttribute (zoomAttribute))
        return std::nullopt;

    const auto scale = strictNumber (settings->getStringAttribute (zoomAttribute));

    // The range is negated as a whole because strtod also accepts "nan": both comparisons are then
    // false, so it is refused just as 1.6 is.
    if (! scale.has_value() || ! (*scale >= layout::minScale && *scale <= layout::maxScale))
        return std::nullopt;

    return scale;
}

bool writePreferredZoom (const juce::File& file, double scale)
{
    auto settings = readSettings (file);

    // Without a usable root element the settings start afresh, and whatever the file held is
    // replaced.
    if (settings == nullptr)
        settings = std::make_unique<juce::XmlElement> (settingsTag);

    // Two decimals are enough for whole percentages: 75 % is stored as 0.75.
    settings->setAttribute (zoomAttribute, juce::String (scale, 2));

    if (! file.getParentDirectory().createDirectory())
        return false;

    juce::MemoryOutputStream text;
    settings->writeTo (text);
    return replaceFileContent (file, text.getMemoryBlock());
}
} // namespace ov::ui::zoom

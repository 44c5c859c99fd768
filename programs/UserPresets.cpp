/*
 * Finds, names, lists, writes and reads preset files. Writing turns an XML state into UTF-8 text
 * and hands it to replaceFileContent; reading goes back through a size-limited read, the byte
 * order mark check, parseUntrustedXml and a test of the root type. Failures come back as an empty
 * file, list or tree, or as false, so callers must check the result.
 */
#include "UserPresets.h"

#include "DocumentsFolder.h"
#include "LimitedFileRead.h"
#include "SafeFileWrite.h"
#include "UntrustedXml.h"

#include <algorithm>
#include <filesystem>

namespace ov
{

namespace
{
constexpr const char* presetsSubfolder = "Quillmoss/Orvik/Presets";

// A saved state is a few kilobytes; anything far larger is not a preset and is not read into memory.
constexpr size_t maxPresetFileBytes = 1 << 20;

// The document's XML element. UTF-16 text (with its byte order mark) is converted to UTF-8 first; a
// UTF-8 byte order mark is skipped.
std::unique_ptr<juce::XmlElement> parsePresetBytes (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const char*> (bytes.getData());
    const auto size = bytes.getSize();

    // The size test comes first so that an empty or one-byte block is not read past its end.
    if (size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data)
                      || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data)))
    {
        const auto text = juce::String::createStringFromData (data, (int) size);
        return parseUntrustedXml (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    const auto bomBytes = (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data)) ? 3 : 0;
    return parseUntrustedXml (data + bomBytes, size - (size_t) bomBytes);
}

bool comesBefore (const UserPresetEntry& a, const UserPresetEntry& b)
{
    const auto pathA = a.file.getFullPathName();
    const auto pathB = b.file.getFullPathName();
    const auto order = pathA.toUpperCase().compare (pathB.toUpperCase());
    // Paths that differ only in case tie in upper case; the second, exact comparison gives them a
    // fixed order.
    return order != 0 ? order < 0 : pathA.compare (pathB) < 0;
}
} // namespace

juce::File userPresetsFolder()
{
    const auto documents = userDocumentsFolder();
    return documents == juce::File() ? juce::File() : documents.getChildFile (presetsSubfolder);
}

juce::String cleanPresetName (const juce::String& typedName)
{
    // The result can be empty, for instance for a name of spaces only. Path separators are removed
    // as well, so the name cannot lead into another folder in presetFileIn.
    return juce::File::createLegalFileName (typedName.trim());
}

juce::File presetFileIn (const juce::File& folder, const juce::String& cleanedName)
{
    // Joined by hand: File::getChildFile treats a name that starts with "~" as a path of its own and
    // would put the file outside the folder.
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + cleanedName + presetFileExtension);
}

juce::String presetDisplayName (const juce::String& fullPath)
{
    const auto lastSeparator = fullPath.lastIndexOfChar (juce::File::getSeparatorChar());
    const auto lastDot = fullPath.lastIndexOfChar ('.');
    const auto nameStart = lastSeparator + 1;

    // With / as separator, /p/A.b.x has its name start at 3 and its last dot at 6, giving A.b. A
    // dot in a folder's name, or one that opens the file name, does not count as the start of an
    // extension.
    if (lastDot >= nameStart + 1)
        return fullPath.substring (nameStart, lastDot);

    return fullPath.substring (nameStart);
}

std::vector<UserPresetEntry> listUserPresets (const juce::File& folder)
{
    std::vector<UserPresetEntry> entries;

    if (! folder.isDirectory())
        return entries;

    // The suffix test ignores case on every platform; subfolders are not searched.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
        if (file.getFileName().endsWithIgnoreCase (presetFileExtension))
            entries.push_back ({ file, presetDisplayName (file.getFullPathName()) });

    std::sort (entries.begin(), entries.end(), comesBefore);
    return entries;
}

juce::String presetFileText (const juce::XmlElement& state)
{
    juce::XmlElement::TextFormat format;
    format.newLineChars = "\r\n";
    format.lineWrapLength = 60;
    // This only labels the text; writePresetFile supplies the matching UTF-8 bytes.
    format.customEncoding = "UTF-8";
    return state.toString (format);
}

bool writePresetFile (const juce::File& file, const juce::XmlElement& state)
{
    const auto text = presetFileText (state);
    return replaceFileContent (file, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
}

juce::ValueTree readPresetFile (const juce::File& file, const juce::Identifier& rootType)
{
    // A refused or oversized file arrives as an empty block, which parses to null.
    const auto xml = parsePresetBytes (readLimitedRegularFile (file, maxPresetFileBytes));

    if (xml == nullptr)
        return {};

    auto tree = juce::ValueTree::fromXml (*xml);
    return tree.hasType (rootType) ? tree : juce::ValueTree();
}

} // namespace ov

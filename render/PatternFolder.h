#pragma once

#include <juce_core/juce_core.h>

namespace ov::render
{

// The one folder of Orvik's own that dragged patterns are written to: "orvik-patterns-<user id>" in the
// system's temporary folder, readable by its owner only.
juce::File patternFolder();

// Makes the folder if needed and keeps it private to its owner; false when that cannot be done.
bool preparePatternFolder (const juce::File& folder);

// Owns the folder's lifetime: making one clears what an earlier run left in it, and destroying it
// deletes the folder with whatever is still in it.
class PatternFolderKeeper
{
public:
    explicit PatternFolderKeeper (juce::File folderToKeep);
    ~PatternFolderKeeper();

    const juce::File& folder() const noexcept { return kept; }

private:
    juce::File kept;

    JUCE_DECLARE_NON_COPYABLE (PatternFolderKeeper)
};

// The keeper every live instance of the plug-in shares (held through juce::SharedResourcePointer): the
// first instance of a process clears the folder, the last one to be unloaded removes it.
struct SharedPatternFolder : PatternFolderKeeper
{
    SharedPatternFolder() : PatternFolderKeeper (patternFolder()) {}
};

} // namespace ov::render

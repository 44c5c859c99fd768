#pragma once

#include <juce_core/juce_core.h>

namespace ov::render
{

// The one folder of Orvik's own that dragged patterns are written to: "orvik-patterns-<user id>" in the
// system's temporary folder, readable by its owner only. Each process writes into a folder of its own
// inside it, named by its process ID, so that hosts running plug-ins in processes of their own never
// clear or remove each other's files while a drag is on.
juce::File patternFolder();

// This process's folder inside the pattern folder.
juce::File processPatternFolder();

// Makes the folder if needed and keeps it private to its owner; false when that cannot be done (a file
// or a link in its place, or a folder someone else owns).
bool preparePatternFolder (const juce::File& folder);

// Prepares a process's folder and the pattern folder that holds it.
bool prepareProcessPatternFolder (const juce::File& processFolder);

// Owns this process's folder inside `userFolder`: making one clears what earlier runs left there (loose
// files, and the folders of processes that no longer run); destroying it deletes this process's folder
// with whatever is still in it, and the user folder too once no other process has a folder there.
class PatternFolderKeeper
{
public:
    explicit PatternFolderKeeper (juce::File userFolder);
    ~PatternFolderKeeper();

    /** This process's folder. */
    const juce::File& folder() const noexcept { return own; }

private:
    juce::File shared, own;

    JUCE_DECLARE_NON_COPYABLE (PatternFolderKeeper)
};

// The keeper every live instance of the plug-in shares (held through juce::SharedResourcePointer): the
// first instance of a process clears what earlier runs left, the last one to be unloaded removes its
// process's folder.
struct SharedPatternFolder : PatternFolderKeeper
{
    SharedPatternFolder() : PatternFolderKeeper (patternFolder()) {}
};

} // namespace ov::render

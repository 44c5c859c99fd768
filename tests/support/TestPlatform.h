#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <optional>

// What the tests need of the operating system, beside what the code under test asks of it. One
// implementation per platform (TestPlatformPosix.cpp, TestPlatformWindows.cpp), compiled into each test
// program.
namespace ov::test::platform
{
juce::int64 thisProcessId();

/** A process other than this one that runs while the test does (it may belong to another user). */
juce::int64 anotherRunningProcess();

/** This user's ID as the pattern folder's name carries it, found another way than the code under test
    finds it. */
juce::String thisUserIdText();

/** True when only the folder's owner may read, write or search it. */
bool isPrivateToOwner (const juce::File& folder);

/** Opens the folder to every user; false when that cannot be done. */
bool openToEveryone (const juce::File& folder);

std::optional<juce::String> environmentVariable (const char* name);
void setEnvironmentVariable (const char* name, const juce::String& value);
void unsetEnvironmentVariable (const char* name);

/** The environment variable that names the system's temporary folder for this process. */
const char* temporaryFolderVariable();

/** Makes a new empty folder in `parent` whose name starts with `prefix`, name and folder in one step
    (test processes start side by side); throws std::runtime_error when it cannot. */
juce::File makeUniqueFolder (const juce::File& parent, const juce::String& prefix);

/** Makes `home` the user's home for this process and the programs it starts, so that the user's
    documents folder is `home`/Documents (not made); returns what puts the previous one back. */
std::function<void()> pointHomeAt (const juce::File& home);

/** Makes a named pipe (a FIFO) at `file`; false when that cannot be done (there are none on Windows). */
bool makeFifo (const juce::File& file);

/** Lowers the largest file this process may write, as a full disk stops a write part-way; returns what
    puts the previous limit back, or nothing when the limit cannot be lowered here. */
std::function<void()> lowerFileSizeLimit (std::uint64_t bytes);

/** Runs `work` in a child process that may not open any more files; what `work` returned, or nothing
    when that cannot be done here or the child did not report. */
std::optional<bool> runWithoutNewFiles (const std::function<bool()>& work);
} // namespace ov::test::platform

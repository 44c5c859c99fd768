#pragma once

#include <juce_core/juce_core.h>

// What the pattern folder needs of the operating system: process IDs, whether a process still runs,
// who the user is, and folders only their owner may read. One implementation per platform.
namespace ov::render::platform
{
/** This process's ID. */
juce::int64 thisProcessId();

/** True while the process with this ID runs, whoever it belongs to; false once it has ended. */
bool processIsRunning (juce::int64 processId);

/** Tells this user apart from the machine's other users in a file name. */
juce::String userIdText();

/** Makes an existing folder readable, writable and searchable by its owner only; false when that
    cannot be done (a folder someone else owns). */
bool makePrivateToOwner (const juce::File& folder);
} // namespace ov::render::platform

#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// What the Windows tests alone need of the system, beside TestPlatform.h.
namespace ov::test::platform
{
/** Sets the user's Documents folder as the shell reads it from the registry (the user's shell folders,
    where a redirected Documents folder is set) to `path`, taken as it stands (it may name no folder, or
    be empty); returns what puts the previous setting back. */
std::function<void()> setShellDocumentsFolder (const juce::String& path);
} // namespace ov::test::platform

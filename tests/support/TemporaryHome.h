#pragma once

#include "TestPlatform.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace ov::test
{

// Makes a fresh empty folder the user's home for the lifetime of the object (HOME; on Windows the shell's
// Documents folder is pointed inside it), so that the user's documents (and with them the presets
// folder) resolve inside it, never to the real home. The documents folder is HOME/Documents, not made.
class TemporaryHome
{
public:
    TemporaryHome()
        : made (platform::makeUniqueFolder (juce::File::getSpecialLocation (juce::File::tempDirectory), "orvik-home")),
          putBack (platform::pointHomeAt (made))
    {
    }

    ~TemporaryHome()
    {
        putBack();
        made.deleteRecursively();
    }

    TemporaryHome (const TemporaryHome&) = delete;
    TemporaryHome& operator= (const TemporaryHome&) = delete;

    const juce::File& folder() const noexcept { return made; }
    juce::File documents() const { return made.getChildFile ("Documents"); }

private:
    juce::File made;
    std::function<void()> putBack;
};

} // namespace ov::test

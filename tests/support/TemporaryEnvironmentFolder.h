#pragma once

#include "TestPlatform.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace ov::test
{

// Points an environment variable naming a folder (the temporary folder's) at a fresh empty folder for
// the lifetime of the object, then puts the variable back and removes the folder, so that what a test
// writes there stays its own while other test processes run beside it.
//
// The folder is made and named in one step: test processes start side by side, and two that each
// looked for a free name before making it could both take the same one.
class TemporaryEnvironmentFolder
{
public:
    TemporaryEnvironmentFolder (const char* variableName, const char* namePrefix)
        : variable (variableName),
          made (platform::makeUniqueFolder (juce::File::getSpecialLocation (juce::File::tempDirectory), namePrefix)),
          previousValue (platform::environmentVariable (variable))
    {
        platform::setEnvironmentVariable (variable, made.getFullPathName());
    }

    ~TemporaryEnvironmentFolder()
    {
        if (previousValue.has_value() && previousValue->isNotEmpty())
            platform::setEnvironmentVariable (variable, *previousValue);
        else
            platform::unsetEnvironmentVariable (variable);

        made.deleteRecursively();
    }

    TemporaryEnvironmentFolder (const TemporaryEnvironmentFolder&) = delete;
    TemporaryEnvironmentFolder& operator= (const TemporaryEnvironmentFolder&) = delete;

    const juce::File& folder() const noexcept { return made; }

private:
    const char* variable;
    juce::File made;
    std::optional<juce::String> previousValue;
};

} // namespace ov::test

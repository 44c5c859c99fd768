#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace ov::test
{

// Points an environment variable naming a folder (HOME, TMPDIR) at a fresh empty folder for the
// lifetime of the object, then puts the variable back and removes the folder, so that what a test
// writes there stays its own while other test processes run beside it.
//
// The folder is made and named in one step (mkdtemp): test processes start side by side, and two that
// each looked for a free name before making it could both take the same one.
class TemporaryEnvironmentFolder
{
public:
    TemporaryEnvironmentFolder (const char* variableName, const char* namePrefix)
        : variable (variableName), made (makeUniqueFolder (namePrefix))
    {
        if (const char* previous = std::getenv (variable))
            previousValue = previous;

        ::setenv (variable, made.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryEnvironmentFolder()
    {
        if (previousValue.isNotEmpty())
            ::setenv (variable, previousValue.toRawUTF8(), 1);
        else
            ::unsetenv (variable);

        made.deleteRecursively();
    }

    TemporaryEnvironmentFolder (const TemporaryEnvironmentFolder&) = delete;
    TemporaryEnvironmentFolder& operator= (const TemporaryEnvironmentFolder&) = delete;

    const juce::File& folder() const noexcept { return made; }

private:
    static juce::File makeUniqueFolder (const char* namePrefix)
    {
        auto path = juce::File::getSpecialLocation (juce::File::tempDirectory)
                        .getChildFile (juce::String (namePrefix) + "-XXXXXX")
                        .getFullPathName()
                        .toStdString();
        if (::mkdtemp (path.data()) == nullptr)
            throw std::runtime_error (std::string ("could not make a temporary folder for ") + namePrefix);
        return juce::File (path);
    }

    const char* variable;
    juce::File made;
    juce::String previousValue;
};

} // namespace ov::test

#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace ov::test
{

// Points TMPDIR (the system temporary folder as JUCE finds it) at a fresh empty folder for the lifetime
// of the object, so that what a test writes to "the temporary folder", and what it clears there, stays
// its own while other test processes run beside it. Made and named in one step (mkdtemp).
class TemporaryTempFolder
{
public:
    TemporaryTempFolder() : temp (makeUniqueFolder())
    {
        if (const char* previous = std::getenv ("TMPDIR"))
            previousTemp = previous;

        ::setenv ("TMPDIR", temp.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryTempFolder()
    {
        if (previousTemp.isNotEmpty())
            ::setenv ("TMPDIR", previousTemp.toRawUTF8(), 1);
        else
            ::unsetenv ("TMPDIR");

        temp.deleteRecursively();
    }

    TemporaryTempFolder (const TemporaryTempFolder&) = delete;
    TemporaryTempFolder& operator= (const TemporaryTempFolder&) = delete;

    const juce::File& folder() const noexcept { return temp; }

private:
    static juce::File makeUniqueFolder()
    {
        auto path = juce::File::getSpecialLocation (juce::File::tempDirectory)
                        .getChildFile ("orvik-temp-XXXXXX")
                        .getFullPathName()
                        .toStdString();
        if (::mkdtemp (path.data()) == nullptr)
            throw std::runtime_error ("could not make a temporary folder");
        return juce::File (path);
    }

    juce::File temp;
    juce::String previousTemp;
};

} // namespace ov::test

#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace ov::test
{

// Points HOME at a fresh empty folder for the lifetime of the object, so that the user's documents
// (and with them the presets folder) resolve inside it, never to the real home. The folder has no
// ~/.config/user-dirs.dirs, so the documents folder is HOME/Documents.
class TemporaryHome
{
public:
    TemporaryHome()
        : home (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("orvik-home", "", false))
    {
        if (const char* previous = std::getenv ("HOME"))
            previousHome = previous;

        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        if (previousHome.isNotEmpty())
            ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        else
            ::unsetenv ("HOME");

        home.deleteRecursively();
    }

    TemporaryHome (const TemporaryHome&) = delete;
    TemporaryHome& operator= (const TemporaryHome&) = delete;

    const juce::File& folder() const noexcept { return home; }
    juce::File documents() const { return home.getChildFile ("Documents"); }

private:
    juce::File home;
    juce::String previousHome;
};

} // namespace ov::test

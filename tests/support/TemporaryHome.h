#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace ov::test
{

// Points HOME at a fresh empty folder for the lifetime of the object, so that the user's documents
// (and with them the presets folder) resolve inside it, never to the real home. The folder has no
// ~/.config/user-dirs.dirs, so the documents folder is HOME/Documents.
//
// The folder is made and named in one step (mkdtemp): test processes start side by side, and two that
// each looked for a free name before making it could both take the same one.
class TemporaryHome
{
public:
    TemporaryHome() : home (makeUniqueFolder())
    {
        if (const char* previous = std::getenv ("HOME"))
            previousHome = previous;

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
    static juce::File makeUniqueFolder()
    {
        auto path = juce::File::getSpecialLocation (juce::File::tempDirectory)
                        .getChildFile ("orvik-home-XXXXXX")
                        .getFullPathName()
                        .toStdString();
        if (::mkdtemp (path.data()) == nullptr)
            throw std::runtime_error ("could not make a temporary home folder");
        return juce::File (path);
    }

    juce::File home;
    juce::String previousHome;
};

} // namespace ov::test

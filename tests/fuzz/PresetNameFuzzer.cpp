// Arbitrary text as the name a preset is saved under: saveUserPreset may only ever create a file
// directly in the presets folder, whatever the name says.
#include "ProcessorHarness.h"

#include <cstdlib>

#include <unistd.h>

namespace
{
// HOME and the working directory point into a private folder for the whole run, so that anything
// written outside the presets folder can be found.
struct Sandbox
{
    Sandbox()
    {
        home.createDirectory();
        workingDirectory.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        workingDirectory.setAsCurrentWorkingDirectory();
    }

    // Allowed: the folders that lead to the presets folder, the (empty) working directory, and
    // preset files directly in the presets folder. Temporary files left behind count as strays.
    bool onlyPresetFilesWereWritten() const
    {
        const auto folder = OrvikProcessor::getPresetsFolder();

        for (const auto& entry : home.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
        {
            const auto isFolderOnTheWay = entry.isDirectory() && (entry == folder || folder.isAChildOf (entry));
            const auto isPreset = ! entry.isDirectory() && entry.getParentDirectory() == folder
                                  && entry.getFileName().endsWith (".orvik");

            if (! isFolderOnTheWay && ! isPreset && entry != workingDirectory)
                return false;
        }

        return workingDirectory.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0;
    }

    void removePresets() const
    {
        for (const auto& file : OrvikProcessor::getPresetsFolder().findChildFiles (juce::File::findFiles, false, "*"))
            file.deleteFile();
    }

    juce::File home = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("orvik-fuzz-home", "", false);
    juce::File workingDirectory = home.getChildFile ("cwd");
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static Sandbox sandbox;
    static ov::fuzz::ProcessorHarness harness;

    // A name typed into the editor is always valid text; invalid UTF-8 is not a name.
    if (! juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (data), (int) size))
        return 0;

    const auto name = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);
    harness.processor().saveUserPreset (name);

    if (! sandbox.onlyPresetFilesWereWritten())
    {
        std::fprintf (stderr, "saving under this name wrote outside the presets folder\n");
        std::abort();
    }

    sandbox.removePresets();

    if (! harness.referenceRestores())
        std::abort();

    return 0;
}

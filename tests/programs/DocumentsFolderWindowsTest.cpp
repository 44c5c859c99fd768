// The Windows shell's Documents folder as the presets folder's base: the folder the shell names for the
// user, also one that does not exist yet, and none at all when the shell names none. The tests point
// the user's shell folder in the registry (where a redirected Documents folder is set) elsewhere.
#include "TemporaryHome.h"
#include "TestPlatformWindows.h"

#include "plugin/OrvikProcessor.h"
#include "programs/DocumentsFolder.h"
#include "programs/UserPresets.h"
#include "ui/zoom/PreferredZoom.h"

#include <gtest/gtest.h>

namespace ov
{
namespace
{
// Points the shell's Documents folder at a path for the lifetime of the object.
struct ShellDocuments
{
    explicit ShellDocuments (const juce::String& path) : putBack (test::platform::setShellDocumentsFolder (path)) {}
    ~ShellDocuments() { putBack(); }

    std::function<void()> putBack;
};

TEST (ShellDocumentsFolder, IsTheOneTheShellNamesEvenBeforeItExists)
{
    const test::TemporaryHome home;
    const auto documents = home.folder().getChildFile ("Not Made Yet").getChildFile ("Dokumente");
    const ShellDocuments shell (documents.getFullPathName());

    EXPECT_EQ (userDocumentsFolder().getFullPathName(), documents.getFullPathName());
    EXPECT_EQ (userPresetsFolder().getFullPathName(), documents.getChildFile ("Quillmoss\\Orvik\\Presets").getFullPathName());
    EXPECT_EQ (ui::zoom::settingsFile().getFullPathName(), documents.getChildFile ("Quillmoss\\Orvik\\Settings.xml").getFullPathName());
    EXPECT_FALSE (documents.exists()) << "asking for the folder makes nothing";

    OrvikProcessor processor;
    ASSERT_TRUE (processor.saveUserPreset ("First"));
    EXPECT_TRUE (userPresetsFolder().getChildFile ("First.orvik").existsAsFile());
}

// Where the shell names no folder, or one that is no absolute path, there is none: nothing is saved,
// listed or remembered, and nothing is written below the root of a drive.
TEST (ShellDocumentsFolder, IsNoneWhenTheShellNamesNone)
{
    const test::TemporaryHome home;
    OrvikProcessor processor;

    for (const auto* named : { "", "relative\\Documents" })
    {
        const ShellDocuments shell (named);
        const auto labelBefore = processor.getPresetName();

        EXPECT_EQ (userDocumentsFolder().getFullPathName(), "") << named;
        EXPECT_EQ (userPresetsFolder().getFullPathName(), "") << named;
        EXPECT_EQ (ui::zoom::settingsFile().getFullPathName(), "") << named;
        EXPECT_FALSE (processor.saveUserPreset ("Nowhere")) << named;
        EXPECT_EQ (processor.getPresetName(), labelBefore) << named;
        EXPECT_TRUE (listUserPresets (userPresetsFolder()).empty()) << named;
        EXPECT_FALSE (ui::zoom::writePreferredZoom (ui::zoom::settingsFile(), 0.75)) << named;

        const auto driveRoot = juce::File::getCurrentWorkingDirectory().getFullPathName().substring (0, 3);
        EXPECT_FALSE (juce::File (driveRoot + "Quillmoss").exists()) << named;
        EXPECT_FALSE (juce::File (driveRoot + "Settings.xml").exists()) << named;
    }
}
} // namespace
} // namespace ov

// The host test program: JUCE's runtime, an empty home (no installed plug-ins, no user presets) and the
// host's plug-in formats live for the whole run. A run against an installed copy (ORVIK_HOSTED_VST3)
// uses the user's own folders, as a musician's host does.
#include "HostedPlugin.h"
#include "TemporaryHome.h"

#include <gtest/gtest.h>

#include <optional>

// Read by LeakSanitizer (in the address-sanitizer build) when it starts; unused otherwise.
// The LV2 host library bundled in JUCE's hosting (lilv) loses a few small blocks when its world is
// loaded a second time, as JUCE's LV2 format does when it is given a search path after loading the
// default one: the previous path option string and the duplicated plug-in classes (143 bytes in five
// blocks, once per process). They belong to the host side of this test, not to the plug-in.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:lilv_world_set_option\n"
           "leak:lilv_world_load_plugin_classes\n";
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    std::optional<ov::test::TemporaryHome> home;
    if (juce::SystemStats::getEnvironmentVariable ("ORVIK_HOSTED_VST3", {}).isEmpty())
    {
        home.emplace();
        ov::hosting::setRunDocumentsFolder (home->documents());
    }
    else
    {
        ov::hosting::setRunDocumentsFolder (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    }
    ov::hosting::PluginFormats formats;

    return RUN_ALL_TESTS();
}

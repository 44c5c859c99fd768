// The host test program: JUCE's runtime, an empty HOME (no installed plug-ins, no user presets) and the
// host's plug-in formats live for the whole run.
#include "HostedPlugin.h"
#include "TemporaryHome.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    ov::test::TemporaryHome home;
    ov::hosting::PluginFormats formats;

    return RUN_ALL_TESTS();
}

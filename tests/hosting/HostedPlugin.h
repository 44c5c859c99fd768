#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ov::hosting
{

// The plug-in formats the build produces, each loaded from the build folder through JUCE's hosting.
enum class Format
{
    vst3,
    lv2
};

// The Windows build hosts its VST3 only (it builds no LV2).
#if JUCE_PLUGINHOST_LV2
inline constexpr Format allFormats[] { Format::vst3, Format::lv2 };
#else
inline constexpr Format allFormats[] { Format::vst3 };
#endif

juce::String formatName (Format format);

// The VST3 under test: the build's bundle (its plug-in file on Windows), or ORVIK_HOSTED_VST3 (below).
juce::String vst3FileUnderTest();

// The built bundle as the host's scan describes it, or nothing when it cannot be found. The VST3 is the
// build's, or the one the environment variable ORVIK_HOSTED_VST3 names (an installed copy): on Windows
// JUCE's host takes the plug-in file inside the bundle, Contents/x86_64-win/Orvik.vst3.
std::unique_ptr<juce::PluginDescription> describeBuiltPlugin (Format format);

// A new instance of the built bundle; fails the calling test when it cannot be made.
std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (Format format, double sampleRate = 48000.0, int blockSize = 512);

// The user's documents folder for the plug-in while the tests run (inside the run's temporary home, not
// made until the plug-in writes there), as the test program's main sets it.
const juce::File& runDocumentsFolder();
void setRunDocumentsFolder (const juce::File& folder);

// The host's plug-in formats, alive for the whole test run. Made once by the test program's main, after
// JUCE is initialised and HOME points at an empty folder, so the LV2 scan cannot find an installed copy.
class PluginFormats
{
public:
    PluginFormats();
    ~PluginFormats();

    juce::AudioPluginFormat& get (Format format);

private:
    juce::VST3PluginFormat vst3;
   #if JUCE_PLUGINHOST_LV2
    juce::LV2PluginFormat lv2;
   #endif
};

} // namespace ov::hosting

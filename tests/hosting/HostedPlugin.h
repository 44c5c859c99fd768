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

inline constexpr Format allFormats[] { Format::vst3, Format::lv2 };

juce::String formatName (Format format);

// The built bundle as the host's scan describes it, or nothing when it cannot be found.
std::unique_ptr<juce::PluginDescription> describeBuiltPlugin (Format format);

// A new instance of the built bundle; fails the calling test when it cannot be made.
std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (Format format, double sampleRate = 48000.0, int blockSize = 512);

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
    juce::LV2PluginFormat lv2;
};

} // namespace ov::hosting

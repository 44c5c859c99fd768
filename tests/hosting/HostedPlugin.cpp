/*
 * Finds the built plug-in through JUCE's format scan and makes instances of it for the tests. A
 * PluginFormats object registers itself in a file-level pointer, and describing or loading a
 * plug-in goes through that pointer, so one must be alive first. Loading scans afresh on every
 * call, then creates the instance from the description found.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace ov::hosting
{

namespace
{
// Not owned: set by the PluginFormats constructor and cleared by its destructor.
PluginFormats* theFormats = nullptr;
juce::File theRunDocumentsFolder;

PluginFormats& formats()
{
    jassert (theFormats != nullptr);
    return *theFormats;
}

// What the format's scan takes: the LV2 plug-in's URI, the VST3's file.
juce::String identifierOf (Format format)
{
   #if JUCE_PLUGINHOST_LV2
    if (format == Format::lv2)
        return ORVIK_LV2_URI;
   #endif
    juce::ignoreUnused (format);
    return vst3FileUnderTest();
}
} // namespace

juce::String vst3FileUnderTest()
{
    const auto named = juce::SystemStats::getEnvironmentVariable ("ORVIK_HOSTED_VST3", {});
    // An unset variable and an empty one both select the build's bundle.
    return named.isNotEmpty() ? named : juce::String (ORVIK_VST3_BUNDLE);
}

const juce::File& runDocumentsFolder()
{
    return theRunDocumentsFolder;
}

void setRunDocumentsFolder (const juce::File& folder)
{
    theRunDocumentsFolder = folder;
}

PluginFormats::PluginFormats()
{
   #if JUCE_PLUGINHOST_LV2
    // The bundle folder must be given as an absolute path; the plug-in is then picked by its URI.
    lv2.searchPathsForPlugins (juce::FileSearchPath (juce::File (ORVIK_LV2_BUNDLE).getParentDirectory().getFullPathName()),
                               false, false);
   #endif
    theFormats = this;
}

PluginFormats::~PluginFormats()
{
    theFormats = nullptr;
}

juce::AudioPluginFormat& PluginFormats::get (Format format)
{
   #if JUCE_PLUGINHOST_LV2
    if (format == Format::lv2)
        return lv2;
   #endif
    // Without LV2 hosting compiled in, every format value ends up at the VST3 host.
    juce::ignoreUnused (format);
    return vst3;
}

juce::String formatName (Format format)
{
    return format == Format::lv2 ? "LV2" : "VST3";
}

std::unique_ptr<juce::PluginDescription> describeBuiltPlugin (Format format)
{
    juce::OwnedArray<juce::PluginDescription> types;
    formats().get (format).findAllTypesForFile (types, identifierOf (format));

    // Two or more matches are refused just like none, so a test never runs on an arbitrary pick.
    if (types.size() != 1)
        return nullptr;
    // Taken out of the array, which would otherwise delete the description on return.
    return std::unique_ptr<juce::PluginDescription> (types.removeAndReturn (0));
}

std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (Format format, double sampleRate, int blockSize)
{
    const auto description = describeBuiltPlugin (format);
    if (description == nullptr)
    {
        ADD_FAILURE() << "no " << formatName (format) << " plug-in found in the build";
        return nullptr;
    }

    juce::String error;
    auto instance = formats().get (format).createInstanceFromDescription (*description, sampleRate, blockSize, error);
    if (instance == nullptr)
        ADD_FAILURE() << formatName (format) << ": " << error;
    return instance;
}

} // namespace ov::hosting

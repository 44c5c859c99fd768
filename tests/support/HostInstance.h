#pragma once

#include "plugin/OrvikProcessor.h"

#include <memory>

// The plug-in's entry point, as a plug-in wrapper calls it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace ov::test
{
// An instance made as a host's plug-in wrapper makes it: through the entry point, with the wrapper's type
// set while it is constructed.
inline std::unique_ptr<OrvikProcessor> makeHostInstance (juce::AudioProcessor::WrapperType type
                                                         = juce::AudioProcessor::wrapperType_VST3)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    std::unique_ptr<juce::AudioProcessor> instance (createPluginFilter());
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return std::unique_ptr<OrvikProcessor> (dynamic_cast<OrvikProcessor*> (instance.release()));
}
} // namespace ov::test

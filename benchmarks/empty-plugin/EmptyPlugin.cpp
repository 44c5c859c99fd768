// The empty processor of the benchmark as a plug-in of its own, so that a host can measure what JUCE's
// plug-in wrappers cost with nothing inside them.
#include "EmptyProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ov::bench::EmptyProcessor();
}

// The empty processor of the benchmark as a plug-in of its own, so that a host can measure what JUCE's
// plug-in wrappers cost with nothing inside them. Its editor is a still window of the front panel's
// size, painted in one colour with no timer: what any JUCE plug-in's open editor costs (the window,
// and JUCE's own per-window timers) before it draws anything.
#include "EmptyProcessor.h"

namespace
{
class StillEditor : public juce::AudioProcessorEditor
{
public:
    explicit StillEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p)
    {
        setOpaque (true);
        setSize (1360, 920);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff202020)); }
};

class EmptyPlugin : public ov::bench::EmptyProcessor
{
public:
    juce::AudioProcessorEditor* createEditor() override { return new StillEditor (*this); }
    bool hasEditor() const override { return true; }
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new EmptyPlugin();
}

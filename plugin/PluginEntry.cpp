// The plug-in's entry points, where the processor meets its panel: the one file of the plug-in that
// knows the editor.
#include "plugin/OrvikProcessor.h"
#include "ui/OrvikEditor.h"
#include "ui/art/ArtworkPreparation.h"

juce::AudioProcessorEditor* OrvikProcessor::createEditor()
{
    return new OrvikEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto processor = std::make_unique<OrvikProcessor>();

    // Tools and tests make processors by the hundred and rarely open an editor; a host's instance is the
    // one whose editor a musician will open, so its artwork is made while the editor is still closed.
    if (processor->wrapperType != juce::AudioProcessor::wrapperType_Undefined)
        processor->keepForEditor (ov::ui::ArtworkPreparation::start());

    return processor.release();
}

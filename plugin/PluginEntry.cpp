// The plug-in's entry points, where the processor meets its panel: the one file of the plug-in that
// knows the editor.
#include "plugin/OrvikProcessor.h"
#include "render/PatternFolder.h"
#include "ui/OrvikEditor.h"
#include "ui/art/ArtworkPreparation.h"

namespace
{
// What a host's instance keeps for its editor: the artwork, and its share of the folder dragged
// patterns are written to (cleared when the first instance comes, removed when the last one goes).
struct ForTheEditor
{
    std::shared_ptr<void> artwork;
    juce::SharedResourcePointer<ov::render::SharedPatternFolder> patternFolder;
};
} // namespace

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
    {
        auto kept = std::make_shared<ForTheEditor>();
        kept->artwork = ov::ui::ArtworkPreparation::start();
        processor->keepForEditor (std::move (kept));
    }

    return processor.release();
}

// The pattern out of the panel: dragged out of the score display as a MIDI file, or written where the
// "Export MIDI..." dialog says. Both render the processor's saved state on a processor of their own, so
// the live one is only read and plays on undisturbed.
#include "ui/panel/Panel.h"

#include "programs/DocumentsFolder.h"
#include "render/PatternExport.h"
#include "render/PatternFileName.h"

namespace ov::ui
{
namespace
{
const char* const midiExported = "MIDI EXPORTED";
const char* const midiNotExported = "COULD NOT EXPORT MIDI";

void dragOutOfTheEditor (const juce::StringArray& files, juce::Component& source)
{
    // The false tells the drop target that it may copy the file but not move it away.
    juce::DragAndDropContainer::performExternalDragDropOfFiles (files, false, &source);
}

juce::File exportStartFolder()
{
    const auto documents = userDocumentsFolder();
    // A default-constructed File means that no documents folder was found; the dialog then starts
    // in the home folder.
    return documents != juce::File() ? documents : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}
} // namespace

void Panel::setExternalFileDrag (ExternalFileDrag newDrag)
{
    // While this is empty, dragPatternOut uses the platform's own drag.
    externalFileDrag = std::move (newDrag);
}

void Panel::setExportTargetChooser (ExportTargetChooser newChooser)
{
    exportTargetChooser = std::move (newChooser);
}

void Panel::dragPatternOut()
{
    const auto source = render::patternSourceOf (processor);
    const auto& folder = patternFolder->folder();
    const auto file = folder.getChildFile (render::patternFileName (source.name));

    // The drag hands over only a path, so the file must be completely written first. If the folder
    // cannot be prepared, the export is not attempted, and either failure ends without a drag.
    if (! render::prepareProcessPatternFolder (folder) || ! render::exportPattern (source, file))
    {
        showMessage (midiNotExported);
        return;
    }

    const juce::StringArray files { file.getFullPathName() };
    if (externalFileDrag != nullptr)
        externalFileDrag (files, scoreScope);
    else
        dragOutOfTheEditor (files, scoreScope);
}

void Panel::openExportChooser()
{
    const auto suggested = exportStartFolder().getChildFile (render::patternFileName (readings.presetName()));
    auto answer = [panel = juce::Component::SafePointer<Panel> (this)] (const juce::File& target)
    {
        // A cancelled dialog answers with an empty File, which must not be exported to; the panel
        // may also be gone by then.
        if (panel != nullptr && target != juce::File())
            panel->exportPatternTo (target);
    };

    if (exportTargetChooser != nullptr)
    {
        exportTargetChooser (suggested, std::move (answer));
        return;
    }

    // The chooser has to outlive this call, because launchAsync returns at once and destroying the
    // chooser would end the dialog.
    exportChooser = std::make_unique<juce::FileChooser> ("Export MIDI", suggested, "*.mid");
    const auto chooserFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                       | juce::FileBrowserComponent::warnAboutOverwriting;
    exportChooser->launchAsync (chooserFlags, [answer] (const juce::FileChooser& chooser) { answer (chooser.getResult()); });
}

void Panel::exportPatternTo (const juce::File& target)
{
    // The pattern is read when the answer arrives, so edits made while the dialog was open are
    // included.
    const auto written = render::exportPattern (render::patternSourceOf (processor), target);
    showMessage (written ? midiExported : midiNotExported);
}
} // namespace ov::ui

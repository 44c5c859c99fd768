// User preset files: saving the state under a name, loading it back (message thread).
#include "OrvikProcessor.h"

#include "ScoreTree.h"
#include "programs/UserPresets.h"

juce::File OrvikProcessor::getPresetsFolder()
{
    return ov::userPresetsFolder();
}

bool OrvikProcessor::saveUserPreset (const juce::String& typedName)
{
    const auto name = ov::cleanPresetName (typedName);

    if (name.isEmpty())
        return false;

    const auto folder = getPresetsFolder();

    if (folder.createDirectory().failed())
        return false;

    // The state names the preset it is saved as, so loading the file shows the same label.
    setPresetName (name);
    presetIndex.store (-1);

    const auto xml = buildStateTree().createXml();
    return xml != nullptr && ov::writePresetFile (ov::presetFileIn (folder, name), *xml);
}

bool OrvikProcessor::loadUserPreset (const juce::File& file)
{
    const auto tree = ov::readPresetFile (file, ov::stateIds::root);

    if (! tree.isValid())
        return false;

    applyStateTree (tree);

    // The file's own name wins over the name stored inside it, so a renamed file shows its new name.
    setPresetName (ov::presetDisplayName (file.getFullPathName()));
    presetIndex.store (-1);
    return true;
}

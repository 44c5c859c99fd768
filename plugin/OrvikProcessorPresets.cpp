// Factory programs and user preset files: loading them through the edit door, saving the state under a
// name (message thread).
#include "OrvikProcessor.h"

#include "ScoreTree.h"
#include "programs/FactoryPrograms.h"
#include "programs/ProgramWriter.h"
#include "programs/UserPresets.h"

namespace
{
juce::String loadDescription (const char* what, const juce::String& name)
{
    return juce::String (what) + " " + name.toUpperCase();
}

// Sets parameters of the live state for the factory program builders.
struct Target : ov::PresetTarget
{
    juce::AudioProcessorValueTreeState* state = nullptr;

    void set (const juce::String& parameterID, float value) override
    {
        if (auto* p = state->getParameter (parameterID))
            p->setValueNotifyingHost (p->convertTo0to1 (value));
    }
};

void resetParametersToDefaults (juce::AudioProcessor& processor)
{
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            ranged->setValueNotifyingHost (ranged->getDefaultValue());
}
} // namespace

// Writes a factory program into the live state: parameters, score and bookkeeping.
void OrvikProcessor::writeProgram (int program)
{
    resetParametersToDefaults (*this);
    score.reset();

    Target target;
    target.score = &score;
    target.state = &parameters;
    ov::ProgramWriter writer (target);
    ov::programs::build (program, writer);

    presetIndex.store (program);
    setPresetName (ov::programs::name (program));
    editLayer.store (0);
    ++stateRevision;
}

void OrvikProcessor::applyPreset (int index)
{
    const int program = juce::jlimit (0, ov::programs::count - 1, index);

    edit (loadDescription ("PROGRAM", ov::programs::name (program)), EditScope::wholeState,
          [&]
          {
              writeProgram (program);
              return true;
          });
}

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

    // The file names the preset it is saved as, so loading it shows the same label; the live state takes
    // that label only once the file is written.
    auto tree = buildStateTree();
    tree.setProperty (ov::stateIds::presetName, name, nullptr);
    tree.setProperty (ov::stateIds::presetIndex, -1, nullptr);

    const auto xml = tree.createXml();

    if (xml == nullptr || ! ov::writePresetFile (ov::presetFileIn (folder, name), *xml))
        return false;

    edit (loadDescription ("SAVE AS", name), EditScope::score,
          [&]
          {
              setPresetName (name);
              return true;
          });
    return true;
}

bool OrvikProcessor::loadUserPreset (const juce::File& file)
{
    const auto tree = ov::readPresetFile (file, ov::stateIds::root);

    if (! tree.isValid())
        return false;

    // The file's own name wins over the name stored inside it, so a renamed file shows its new name.
    const auto name = ov::presetDisplayName (file.getFullPathName());

    edit (loadDescription ("PRESET", name), EditScope::wholeState,
          [&]
          {
              applyStateTree (tree);
              setPresetName (name);
              presetIndex.store (-1);
              return true;
          });
    return true;
}

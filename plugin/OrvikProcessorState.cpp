#include "OrvikProcessor.h"

#include "ScoreTree.h"
#include "programs/UntrustedXml.h"
#include "programs/FactoryPrograms.h"

namespace
{
constexpr int stateFormatVersion = 1;
const juce::String defaultPresetName { "Orvik" };

// A stored program number outside the factory table means "no factory program".
int presetIndexFrom (const juce::ValueTree& tree)
{
    if (! tree.hasProperty (ov::stateIds::presetIndex))
        return -1;
    const int index = tree[ov::stateIds::presetIndex];
    return (index >= 0 && index < ov::programs::count) ? index : -1;
}

// Tells the host every parameter's value again, also those the applied tree left as they were. A host
// that wrote a value the parameter held differently (a switch written 0.538 holds 1) would otherwise
// keep reading its own value: restoring only reports the parameters whose stored value changed.
void reportEveryParameterToHost (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getValue());
}
} // namespace

juce::ValueTree OrvikProcessor::buildStateTree()
{
    juce::ValueTree tree (ov::stateIds::root);
    tree.setProperty (ov::stateIds::version, stateFormatVersion, nullptr);
    tree.setProperty (ov::stateIds::presetName, getPresetName(), nullptr);
    tree.setProperty (ov::stateIds::presetIndex, presetIndex.load(), nullptr);
    tree.setProperty (ov::stateIds::layer, editLayer.load(), nullptr);
    tree.appendChild (parameters.copyState(), nullptr);
    tree.appendChild (ov::buildScoreTree (score), nullptr);
    return tree;
}

void OrvikProcessor::applyStateTree (const juce::ValueTree& tree)
{
    if (! tree.isValid() || ! tree.hasType (ov::stateIds::root))
        return;

    // The type is the constant the parameters were made with: reading parameters.state here would race
    // with a state the host sets on its own thread (replaceState writes it under the parameters' lock).
    // A parameter the tree holds no value for takes its default: the value-tree state gives it a child of
    // its own at the default value. So a state saved before the heads had channels of their own plays on
    // channel 1, as it did when it was saved (tests/plugin/OlderStatesTest.cpp).
    const auto params = tree.getChildWithName (ov::stateIds::parameters);
    if (params.isValid())
    {
        parameters.replaceState (params.createCopy());
        reportEveryParameterToHost (*this);
    }

    ov::readScoreTree (tree.getChildWithName (ov::stateIds::score), score);

    setPresetName (tree.hasProperty (ov::stateIds::presetName) ? tree[ov::stateIds::presetName].toString()
                                                               : defaultPresetName);
    presetIndex.store (presetIndexFrom (tree));
    editLayer.store (juce::jlimit (0, ov::numLayers - 1, (int) tree.getProperty (ov::stateIds::layer, 0)));
    ++stateRevision;
}

void OrvikProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (const auto xml = buildStateTree().createXml())
        copyXmlToBinary (*xml, destData);
}

void OrvikProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    // A state the host sets starts a new history: the steps before it belong to another state.
    if (const auto xml = ov::xmlFromHostState (data, sizeInBytes))
    {
        applyStateTree (juce::ValueTree::fromXml (*xml));
        clearHistory();
    }
}

#pragma once

#include "engine/Score.h"

#include <juce_data_structures/juce_data_structures.h>

namespace ov
{

namespace stateIds
{
const juce::Identifier root { "ORVIK" };
const juce::Identifier version { "version" };
const juce::Identifier presetName { "presetName" };
const juce::Identifier presetIndex { "presetIndex" };
const juce::Identifier layer { "layer" };
const juce::Identifier score { "Score" };
const juce::Identifier parameters { "PARAMS" }; // the parameters' own tree
} // namespace stateIds

// The score as a "Score" tree: lists separated by single spaces, layers with four decimals.
juce::ValueTree buildScoreTree (const Score& score);

// Resets the score, then reads every usable item of the tree; damaged items keep their defaults.
void readScoreTree (const juce::ValueTree& tree, Score& score);

} // namespace ov

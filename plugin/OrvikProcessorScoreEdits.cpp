// The whole-score edits behind the DICE, CLEAR and rotate keys (message thread).
#include "OrvikProcessor.h"

#include "ParameterLayout.h"
#include "programs/ScoreEditing.h"

namespace
{
constexpr juce::int64 diceSeedFactor = 7919;
} // namespace

void OrvikProcessor::diceLayer (int layer)
{
    ++diceCounter;

    // The counter keeps two presses within the same millisecond apart.
    const auto seed = (juce::int64) diceCounter * diceSeedFactor + (juce::int64) juce::Time::getMillisecondCounter();
    ov::diceLayer (score, layer, seed);
    presetIndex.store (-1);
}

void OrvikProcessor::clearLayer (int layer)
{
    ov::clearLayer (score, layer);
    presetIndex.store (-1);
}

void OrvikProcessor::rotateScore (int direction)
{
    const auto* length = parameters.getRawParameterValue (ov::paramIds::steps);

    if (length != nullptr && ov::rotateScore (score, (int) length->load(), direction))
        presetIndex.store (-1);
}

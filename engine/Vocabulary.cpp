/*
 * Joins the shared ID tables into one list: globals at 0 to 12, head parameters at 13 to 36,
 * channels at 37 to 40.
 */
#include "Vocabulary.h"

namespace ov
{

juce::StringArray allParameterIds()
{
    juce::StringArray ids;
    for (auto* id : globalParameterIds)
        ids.add (id);
    for (int head = 0; head < numHeads; ++head)
        for (auto* suffix : headParameterSuffixes)
            ids.add (headParamId (head, suffix));
    for (int head = 0; head < numHeads; ++head)
        ids.add (headParamId (head, paramIds::headChannel));
    return ids;
}

} // namespace ov

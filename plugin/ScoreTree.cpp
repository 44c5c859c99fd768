/*
 * Converts a Score to a ValueTree and back. buildScoreTree writes the cells as short texts, one
 * property per list, and readScoreTree resets the score and then lays whatever it can read over
 * the defaults. Reading is lenient: extra entries are ignored, numbers are clamped to their
 * limits, and short or absent lists leave the remaining cells at their reset values. Both
 * directions share the property names and the layer loop bounds, so a change to one side needs the
 * same change in the other.
 */
#include "ScoreTree.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace ov
{

namespace
{
// These names are part of the saved format. Renaming one makes existing states lose that property
// and load its reset values instead.
const juce::Identifier degreesId { "deg" };
const juce::Identifier stepKeysId { "on" };
const juce::Identifier songShiftId { "songShift" };
const juce::Identifier songBarsId { "songBars" };
const juce::Identifier seedId { "seed" };
constexpr int layerDecimals = 4;
const juce::String integerCharacters { "-0123456789" };

// The layer number becomes part of the property name, as in "L2", so renumbering layers would
// attach saved values to the wrong ones.
juce::Identifier layerId (int layer)
{
    return juce::Identifier ("L" + juce::String (layer));
}

template <typename Cells, typename ToText>
juce::String joinCells (const Cells& cells, ToText&& toText)
{
    juce::StringArray parts;
    for (const auto& cell : cells)
        parts.add (toText (cell.load()));
    return parts.joinIntoString (" ");
}

juce::StringArray nonEmptyPieces (const juce::var& property)
{
    juce::StringArray pieces;
    pieces.addTokens (property.toString(), " ", "");
    // Doubled spaces yield empty tokens; dropping them stops the later cells from moving along by
    // one.
    pieces.removeEmptyStrings (false);
    return pieces;
}

// An optional leading minus and the digits after it, up to the first other character; 0 without digits.
// Saturates instead of overflowing.
int parseLeadingInteger (const juce::String& piece)
{
    auto text = piece.getCharPointer();
    const bool negative = *text == '-';
    if (negative)
        ++text;

    // The running value is capped at the largest int after each digit, so the next multiplication
    // by ten still fits in 64 bits. "99999999999" ends as 2147483647, and negating that cap still
    // fits an int.
    int64_t magnitude = 0;
    for (; juce::CharacterFunctions::isDigit (*text); ++text)
        magnitude = std::min<int64_t> (magnitude * 10 + (*text - '0'), std::numeric_limits<int>::max());

    return (int) (negative ? -magnitude : magnitude);
}

// Calls store(index, value) for the first `count` pieces made only of integer characters; others are skipped
// but keep their position.
void readIntegerList (const juce::var& property, int count, int lo, int hi, const std::function<void (int, int)>& store)
{
    // With "3 a 5", cell 0 gets 3, cell 1 keeps its reset value and cell 2 gets 5. A piece like
    // "12-3" passes the character test and reads as 12.
    const auto pieces = nonEmptyPieces (property);
    for (int i = 0; i < std::min (pieces.size(), count); ++i)
        if (pieces[i].containsOnly (integerCharacters))
            store (i, std::clamp (parseLeadingInteger (pieces[i]), lo, hi));
}

void readLayer (const juce::var& property, int layer, Score& score)
{
    const auto pieces = nonEmptyPieces (property);
    for (int i = 0; i < std::min (pieces.size(), numSteps); ++i)
    {
        // Text that is not a number reads as 0 here instead of being skipped. A non-finite result
        // takes the layer's default, and 1.7 is clamped to 1.
        const float v = pieces[i].getFloatValue();
        score.layer[(size_t) layer][(size_t) i].store (std::isfinite (v) ? std::clamp (v, 0.0f, 1.0f)
                                                                          : defaultLayerValue (layer));
    }
}

void readStepKeys (const juce::var& property, Score& score)
{
    // One character per step without separators: "x..x" turns on steps 0 and 3. Any character but
    // a lower-case x means off.
    const auto keys = property.toString();
    for (int i = 0; i < std::min (keys.length(), numSteps); ++i)
        score.stepOn[(size_t) i].store (keys[i] == 'x');
}
} // namespace

juce::ValueTree buildScoreTree (const Score& score)
{
    juce::ValueTree tree (stateIds::score);
    tree.setProperty (degreesId, joinCells (score.degree, [] (int d) { return juce::String (d); }), nullptr);
    tree.setProperty (stepKeysId, joinCells (score.stepOn, [] (bool on) { return juce::String (on ? "x" : "."); })
                                      .removeCharacters (" "),
                      nullptr);

    // Each value is rounded to four decimals, so 0.123456 is saved as 0.1235 and comes back
    // slightly changed.
    for (int l = layerVelocity; l < numLayers; ++l)
        tree.setProperty (layerId (l),
                          joinCells (score.layer[(size_t) l], [] (float v) { return juce::String ((double) v, layerDecimals); }),
                          nullptr);

    tree.setProperty (songShiftId, joinCells (score.songShift, [] (int s) { return juce::String (s); }), nullptr);
    tree.setProperty (songBarsId, joinCells (score.songBars, [] (int b) { return juce::String (b); }), nullptr);
    tree.setProperty (seedId, score.seed.load(), nullptr);
    return tree;
}

void readScoreTree (const juce::ValueTree& tree, Score& score)
{
    // Resetting comes before the validity check, so a state without a score child clears the old
    // score instead of leaving it under the newly loaded parameters.
    score.reset();
    if (! tree.isValid())
        return;

    readIntegerList (tree[degreesId], numSteps, restDegree, maxDegree,
                     [&score] (int i, int v) { score.degree[(size_t) i].store (v); });
    readStepKeys (tree[stepKeysId], score);

    for (int l = layerVelocity; l < numLayers; ++l)
        readLayer (tree[layerId (l)], l, score);

    readIntegerList (tree[songShiftId], numSongSlots, -maxShift, maxShift,
                     [&score] (int i, int v) { score.songShift[(size_t) i].store (v); });
    readIntegerList (tree[songBarsId], numSongSlots, 0, maxSongBars,
                     [&score] (int i, int v) { score.songBars[(size_t) i].store (v); });

    // A state without a seed gets 1. In a tree made from XML the seed is text, which the cast
    // parses as an integer.
    score.seed.store (tree.hasProperty (seedId) ? (int) tree[seedId] : 1);
}

} // namespace ov

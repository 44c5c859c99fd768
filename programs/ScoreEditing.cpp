/*
 * Rolls, resets and rotates the steps of a score in place. diceLayer seeds one generator and hands
 * it either to the motif code or, through the table layerRolls, to one rule per float layer. The
 * result depends on the number and order of random draws, so an added, dropped or moved draw
 * changes what a given seed yields. Rotation works through plain StepContent copies and uses no
 * randomness.
 */
#include "ScoreEditing.h"

#include "engine/Rounding.h"

#include <cmath>
#include <limits>

namespace ov
{

namespace
{
constexpr int beatSpacing = 4;
constexpr int maxMotifDegree = 10;

bool isBeat (int step) noexcept { return step % beatSpacing == 0; }

int clampLayer (int layer) noexcept { return juce::jlimit (0, numLayers - 1, layer); }

//==============================================================================
// NOTE: a short motif in the scale, repeated over the sixteen steps with small variations.

struct MotifMove
{
    float below;
    int up;
    int down;
};

// Rows are tried in order against one draw, so the bounds are cumulative and must rise: 0.7 misses
// 0.55 and takes the second row, two up or two down. The infinite last bound catches the rest.
constexpr MotifMove motifMoves[] {
    { 0.55f, 1, -1 },
    { 0.85f, 2, -2 },
    { std::numeric_limits<float>::infinity(), 4, -3 },
};

int rollMotifLength (juce::Random& random) { return random.nextFloat() < 0.6f ? 4 : 8; }

int rollStartDegree (juce::Random& random) { return random.nextBool() ? 0 : 4 + random.nextInt (4); }

int rollMotifMove (juce::Random& random)
{
    const auto f = random.nextFloat();
    const auto up = random.nextBool();

    for (const auto& move : motifMoves)
        if (f < move.below)
            return up ? move.up : move.down;

    return 0;
}

// About 30% of repeated notes move by one or two degrees; the clamp leaves a 0 moved down at 0.
int varyRepeat (juce::Random& random, int degree)
{
    if (random.nextFloat() >= 0.3f)
        return degree;

    const auto up = random.nextBool();
    const auto amount = 1 + random.nextInt (2);
    return juce::jlimit (0, maxDegree, up ? degree + amount : degree - amount);
}

void diceNotes (Score& score, juce::Random& random)
{
    const auto length = rollMotifLength (random);
    int motif[8] {};

    // The last pass also rolls a move whose result is never used; it still advances the generator
    // and so affects the steps below.
    for (int i = 0, m = rollStartDegree (random); i < length; ++i)
    {
        motif[i] = m;
        m = juce::jlimit (0, maxMotifDegree, m + rollMotifMove (random));
    }

    for (int s = 0; s < numSteps; ++s)
    {
        // Variations start from the unchanged motif each time, so they do not pile up over the
        // repeats.
        auto v = motif[s % length];

        if (s >= length)
            v = varyRepeat (random, v);

        // The short circuit keeps beats 0, 4, 8 and 12 free of rests and makes no draw for them.
        if (! isBeat (s) && random.nextFloat() < 0.24f)
            v = restDegree;

        score.degree[(size_t) s].store (v);
        score.stepOn[(size_t) s].store (true);
    }
}

//==============================================================================
// The float layers: one rule per layer, giving the new value of one step.

float rollVelocity (juce::Random& random, int step)
{
    if (isBeat (step))
        return 1.0f;

    return random.nextFloat() < 0.25f ? 0.9f : 0.45f + 0.35f * random.nextFloat();
}

float rollChance (juce::Random& random, int step)
{
    if (isBeat (step))
        return 1.0f;

    return random.nextFloat() < 0.55f ? 1.0f : 0.3f + 0.5f * random.nextFloat();
}

float rollGate (juce::Random& random, int)
{
    if (random.nextFloat() < 0.6f)
        return 0.5f;

    const auto isShort = random.nextBool();
    const auto g = random.nextFloat();
    return isShort ? 0.12f + 0.2f * g : 0.75f + 0.25f * g;
}

float rollRatchet (juce::Random& random, int)
{
    if (random.nextFloat() < 0.8f)
        return 0.0f;

    // Three in four of the non-zero rolls have a single choice, 1/3; the others pick evenly from
    // 1/3, 2/3 and 1.
    const auto choices = random.nextFloat() < 0.25f ? 3 : 1;
    return (float) (1 + random.nextInt (choices)) / 3.0f;
}

float rollOctave (juce::Random& random, int)
{
    if (random.nextFloat() < 0.75f)
        return 0.5f;

    return random.nextFloat() < 0.6f ? 0.75f : 0.25f;
}

using LayerRoll = float (*) (juce::Random&, int);

// Indexed by layer number, so the order must match it. The note layer has to go to diceNotes, as
// diceRow would call the null entry.
constexpr LayerRoll layerRolls[numLayers] { nullptr, rollVelocity, rollChance, rollGate, rollRatchet, rollOctave };

void diceRow (Score& score, int layer, juce::Random& random)
{
    for (int s = 0; s < numSteps; ++s)
    {
        const auto value = juce::jlimit (0.0f, 1.0f, layerRolls[layer] (random, s));
        score.layer[(size_t) layer][(size_t) s].store (onSavedGrid (value));
    }
}

//==============================================================================
// One step's editable content, for moving steps around.

struct StepContent
{
    int degree = restDegree;
    bool on = true;
    float values[numLayers] {};
};

StepContent readStep (const Score& score, int step)
{
    StepContent content;
    content.degree = score.degree[(size_t) step].load();
    content.on = score.stepOn[(size_t) step].load();

    for (int l = layerVelocity; l < numLayers; ++l)
        content.values[l] = score.layer[(size_t) l][(size_t) step].load();

    return content;
}

void writeStep (Score& score, int step, const StepContent& content)
{
    score.degree[(size_t) step].store (content.degree);
    score.stepOn[(size_t) step].store (content.on);

    for (int l = layerVelocity; l < numLayers; ++l)
        score.layer[(size_t) l][(size_t) step].store (content.values[l]);
}
} // namespace

//==============================================================================
float onSavedGrid (float value)
{
    // A third becomes 3333.33, rounds to 3333 and is kept as 0.3333.
    return (float) (roundHalfAwayFromZero ((double) value * 10000.0) / 10000.0);
}

void diceLayer (Score& score, int layer, juce::int64 seed)
{
    juce::Random random (seed);
    layer = clampLayer (layer);

    if (layer == layerNote)
        diceNotes (score, random);
    else
        diceRow (score, layer, random);
}

void clearLayer (Score& score, int layer)
{
    layer = clampLayer (layer);

    for (int s = 0; s < numSteps; ++s)
    {
        if (layer == layerNote)
        {
            score.degree[(size_t) s].store (0);
            score.stepOn[(size_t) s].store (true);
        }
        else
        {
            score.layer[(size_t) layer][(size_t) s].store (defaultLayerValue (layer));
        }
    }
}

bool rotateScore (Score& score, int length, int direction)
{
    const auto n = juce::jmin (length, numSteps);

    // Also turns away zero and negative lengths; the modulo below needs a positive n.
    if (n < 2)
        return false;

    // All sources are read before the first write, since a write can overwrite a step that a later
    // one still needs.
    StepContent copy[numSteps];

    for (int i = 0; i < n; ++i)
        copy[i] = readStep (score, i);

    const auto shift = direction % n;

    // In C++ % keeps the sign, so n is added before the second modulo. With n = 5 and direction 1,
    // step 0 gives (-1 % 5 + 5) % 5 = 4 and takes the old step 4.
    for (int i = 0; i < n; ++i)
        writeStep (score, i, copy[((i - shift) % n + n) % n]);

    return true;
}

} // namespace ov

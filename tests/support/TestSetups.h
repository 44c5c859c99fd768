#pragma once

#include "EngineHarness.h"

#include "engine/EngineTypes.h"
#include "engine/Score.h"

#include <array>

namespace ov::test
{

// The "ladder" score read in C major from C2: step b holds degree b, so every step sounds its own
// note; the last step repeats degree 14 one octave up. All layers neutral (velocity 1, chance 1,
// gate x1, one hit, no step octave).
constexpr std::array<int, numSteps> ladderNotes { 48, 50, 52, 53, 55, 57, 59, 60, 62, 64, 65, 67, 69, 71, 72, 84 };

inline void setLayer (Score& score, int layer, float value)
{
    for (auto& cell : score.layer[(size_t) layer])
        cell.store (value);
}

// Every step holds the same degree at the same octave, so every sounding step plays one pitch.
inline void useOneDegree (Score& score, int degree)
{
    for (auto& d : score.degree)
        d.store (degree);
    setLayer (score, layerOctave, 0.5f);
}

inline void useLadderScore (Score& score, EngineParams& params)
{
    score.reset();
    for (int b = 0; b < numSteps; ++b)
        score.degree[(size_t) b].store (b < 15 ? b : 14);
    setLayer (score, layerRatchet, 0.0f);
    setLayer (score, layerOctave, 0.5f);
    score.layer[layerOctave][15].store (0.75f);
    params.root = 0;
    params.scale = 0;
    params.registerIndex = 2;
}

// Only head `head` is on, at the given speed and direction, octave 0, chance 1, velocity 100.
inline void soloHead (EngineParams& params, int head, int speed = 3, int dir = dirForward)
{
    for (int h = 0; h < numHeads; ++h)
        params.heads[(size_t) h] = HeadParams { h == head, 3, dirForward, 0, 1.0f, 100 };
    params.heads[(size_t) head].speed = speed;
    params.heads[(size_t) head].dir = dir;
}

// Rate and speed choice indices, by their texts.
namespace rate
{
constexpr int quarter = 0, eighth = 1, eighthTriplet = 2, sixteenth = 3, sixteenthTriplet = 4, thirtySecond = 5;
}

namespace speed
{
constexpr int quarterX = 0, thirdX = 1, halfX = 2, oneX = 3, twoX = 4, threeX = 5, fourX = 6;
}

// A harness playing the ladder score with only head A on (at `speed`, in direction `dir`).
struct LadderHarness : EngineHarness
{
    explicit LadderHarness (Transport t = {}, int headSpeed = speed::oneX, int dir = dirForward) : EngineHarness (t)
    {
        useLadderScore (score, params);
        soloHead (params, 0, headSpeed, dir);
    }
};

} // namespace ov::test

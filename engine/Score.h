#pragma once

#include "Vocabulary.h"

#include <array>
#include <cstddef>
#include <atomic>

namespace ov
{

// Layer numbers shared by the score, the EDIT selector, the step bank and the saved "layer" value.
enum Layer : int
{
    layerNote = 0,
    layerVelocity = 1,
    layerChance = 2,
    layerGate = 3,
    layerRatchet = 4,
    layerOctave = 5,
    numLayers = 6
};

constexpr int restDegree = -1;
constexpr int maxDegree = 14;
constexpr int maxSongBars = 16;

// Default value of one float layer (rows 1..5); row 0 is the NOTE layer and lives in `degree`.
float defaultLayerValue (int layer) noexcept;

// Default degree of step `step` (0..15) of the factory score.
int defaultDegree (int step) noexcept;

// The one piece of musical data that all four heads read. Every field is an individual atomic cell:
// writers store one field at a time and the audio thread loads fields one at a time, so a reader may
// see a score half way through an edit, but never a torn value.
struct Score
{
    std::array<std::atomic<int>, numSteps> degree;
    std::array<std::atomic<bool>, numSteps> stepOn;
    std::array<std::array<std::atomic<float>, numSteps>, numLayers> layer;
    std::atomic<int> seed;
    std::array<std::atomic<int>, numSongSlots> songShift;
    std::array<std::atomic<int>, numSongSlots> songBars;

    Score() noexcept { reset(); }
    Score (const Score&) = delete;
    Score& operator= (const Score&) = delete;

    // Writes every field to its default: steps, layers 1..5, song slots, then the seed.
    void reset() noexcept;
};

} // namespace ov

#pragma once

#include <cstddef>
#include <cstdint>

namespace ov
{

constexpr int numRates = 6;
constexpr int numSpeeds = 7;

// Length of one step at speed "1x", in quarter notes (rate clamped into 0..5).
double rateQuarterNotes (int rate) noexcept;

// Steps per rate step (speed clamped into 0..6).
double speedFactor (int speed) noexcept;

// rate length / speed factor: the unswung distance between a head's grid points.
double stepLengthFor (int rate, int speed) noexcept;

struct GridPoint
{
    int64_t index = 0; // grid index J, counted from host position 0
    double time = 0.0; // J x stepLength + swing offset
};

// The first grid point at or after `from`, with every odd grid step delayed by swing x half a step.
GridPoint nextGridPoint (double from, double stepLength, float swing) noexcept;

// Score step (0..steps-1) that a head reads at grid index J in direction `dir`.
int scoreStepFor (int64_t gridIndex, int steps, int dir, int32_t seed, int head) noexcept;

// SplitMix64 output mix.
uint64_t mix64 (uint64_t z) noexcept;

// Uniform number in [0, 1) for a head's chance test at grid index J; depends on seed, head and J only.
float chanceNumber (int32_t seed, int head, int64_t gridIndex) noexcept;

} // namespace ov

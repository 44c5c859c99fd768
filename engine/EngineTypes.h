#pragma once

#include "Vocabulary.h"

#include <array>
#include <cstdint>
#include <optional>

namespace ov
{

constexpr double defaultBpm = 120.0;
constexpr double defaultPpqPerBar = 4.0;

// What the host's transport says at the first sample of a block.
struct HostPosition
{
    double bpm = defaultBpm;
    double ppqPosition = 0.0;
    double ppqPerBar = defaultPpqPerBar;
    bool isPlaying = false;
    std::optional<int64_t> timeInSamples; // the host's sample position, when it gives one
    int sigNumerator = 4;                 // the time signature ppqPerBar was worked out from
    int sigDenominator = 4;
};

struct HeadParams
{
    bool on = ranges::headOnDefault;
    int speed = ranges::headSpeed.defaultValue;
    int dir = ranges::headDir.defaultValue;
    int oct = ranges::headOct.defaultValue;
    float chance = ranges::headChance.defaultValue;
    int vel = ranges::headVel.defaultValue;
    int channel = ranges::headChannel.defaultValue; // 1..16
};

// Per-block snapshot of the parameter set, in the parameters' own units.
struct EngineParams
{
    int root = ranges::root.defaultValue;
    int scale = ranges::scale.defaultValue;
    int registerIndex = ranges::registerNote.defaultValue;
    int rate = ranges::rate.defaultValue;
    int steps = ranges::steps.defaultValue;
    float swing = ranges::swing.defaultValue;
    float gate = ranges::gate.defaultValue;
    float glide = ranges::glide.defaultValue;
    int shift = ranges::shift.defaultValue;
    int shiftAt = ranges::shiftAt.defaultValue;
    bool keys = ranges::keysDefault;
    bool song = ranges::songDefault;
    int songEnd = ranges::songEnd.defaultValue;
    std::array<HeadParams, numHeads> heads {};
};

} // namespace ov

#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace ov
{

constexpr int numHeads = 4;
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
};

struct HeadParams
{
    bool on = true;
    int speed = 3;
    int dir = 0;
    int oct = 0;
    float chance = 1.0f;
    int vel = 100;
};

// Per-block snapshot of the parameter set, in the parameters' own units.
struct EngineParams
{
    int root = 0;
    int scale = 2;
    int registerIndex = 2;
    int rate = 3;
    int steps = 16;
    float swing = 0.0f;
    float gate = 0.85f;
    float glide = 0.0f;
    int shift = 0;
    int shiftAt = 0;
    bool keys = false;
    bool song = false;
    int songEnd = 0;
    std::array<HeadParams, numHeads> heads {};
};

enum Direction : int
{
    dirForward = 0,
    dirBackward = 1,
    dirPingPong = 2,
    dirRandom = 3
};

enum ShiftAt : int
{
    shiftAtNextStep = 0,
    shiftAtNextBar = 1
};

enum SongEnd : int
{
    songEndLoop = 0,
    songEndHoldLast = 1
};

} // namespace ov

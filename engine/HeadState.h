#pragma once

#include <limits>

namespace ov
{

constexpr double notScheduled = std::numeric_limits<double>::infinity();
constexpr double longAgo = -1.0e18;

// One read head's pending timed events and sounding notes. Times are absolute quarter-note positions.
// The whole numbers come first, so that the record packs into 80 bytes.
struct HeadState
{
    int note = -1;
    int heldNote = -1;
    int channel = 0; // the MIDI channel (0 = channel 1) its notes sound on
    int step = -1;
    int ratchetsLeft = 0;
    int ratchetNote = -1;
    int ratchetVelocity = 100;
    double offTime = notScheduled;
    double heldOffTime = notScheduled;
    double lastStepTime = longAgo;
    double nextRatchetTime = notScheduled;
    double ratchetInterval = 0.0;
    double ratchetGate = 0.0;
};

} // namespace ov

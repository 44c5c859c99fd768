#pragma once

#include "RenderOptions.h"

#include <optional>

namespace ov::render
{

// The host transport that orvik-render plays: blocks of the chosen size from the start position, wrapped
// at the loop end. Like a real host it can report its musical position rounded to its own tick, and it
// can begin with a latency pre-roll: playing blocks at negative positions before the start, the first
// host cycle split where the start falls. Sample positions are reported as a plug-in wrapper passes them
// on, with the negative positions of the pre-roll clamped to zero.
class SimulatedTransport
{
public:
    explicit SimulatedTransport (const RenderOptions& options);

    struct Block
    {
        juce::int64 renderSample = 0; // first sample, counted from the start position (negative in pre-roll)
        int length = 0;
        double ppq = 0.0;             // as the host reports it
        juce::int64 timeInSamples = 0;
    };

    // The next playing block, or nothing once the requested length has been played.
    std::optional<Block> next();

    // Where the transport stands after the last block, as the host would report it when it stops there.
    Block stoppedHere() const;

private:
    int nextLength() const;
    double reported (double ppq) const;
    void advance (int length);

    const RenderOptions& options;
    const double samplesPerQuarter;
    const juce::int64 total;
    juce::int64 rendered;
    double ppq;
    juce::int64 hostSample;
};

} // namespace ov::render

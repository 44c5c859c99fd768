#pragma once

#include "engine/EngineTypes.h"

#include <cstdint>
#include <optional>

namespace ov
{

// The musical position at a host's sample position, on a timeline at one tempo from sample 0. For LV2
// hosts that give the beat only within the bar ("barBeat", with "bar"), which JUCE's LV2 layer does not
// pass on: their sample position is then all there is to place a block.
double ppqAtSample (int64_t samples, double sampleRate, double bpm) noexcept;

// Some hosts report the transport only when it changes: an LV2 host sends a time position at a start,
// stop, locate or tempo change and nothing while the transport runs on, meaning "as predicted". This
// carries the last report forward by the samples played since, so every block has a position.
class PositionBetweenReports
{
public:
    void prepare (double sampleRate) noexcept;

    // The position for a block: the host's report when it made one, else the last one carried forward
    // (a running transport advances, a stopped one stays). Before any report: stopped, the defaults.
    HostPosition next (const std::optional<HostPosition>& reported, int numSamples) noexcept;

private:
    double sampleRate = 44100.0;
    std::optional<HostPosition> current;
    int samplesOfLastBlock = 0;
};

} // namespace ov

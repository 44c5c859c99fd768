#include "SimulatedTransport.h"

#include "RenderSession.h"
#include "engine/Rounding.h"

#include <algorithm>
#include <cmath>

namespace ov::render
{

namespace
{
juce::int64 sampleAt (double ppq, double samplesPerQuarter)
{
    return (juce::int64) roundHalfAwayFromZero (ppq * samplesPerQuarter);
}
} // namespace

SimulatedTransport::SimulatedTransport (const RenderOptions& opts)
    : options (opts),
      samplesPerQuarter (opts.sampleRate * 60.0 / opts.bpm),
      total (lengthInSamples (opts)),
      rendered (-opts.prerollSamples),
      ppq (opts.startPpq + (double) rendered / samplesPerQuarter),
      hostSample (sampleAt (opts.startPpq, samplesPerQuarter) + rendered)
{
}

std::optional<SimulatedTransport::Block> SimulatedTransport::next()
{
    if (rendered >= total)
        return std::nullopt;

    Block block;
    block.renderSample = rendered;
    block.length = nextLength();
    block.ppq = reported (ppq);
    block.timeInSamples = std::max<juce::int64> (0, hostSample);
    advance (block.length);
    return block;
}

SimulatedTransport::Block SimulatedTransport::stoppedHere() const
{
    return { rendered, options.blockSize, reported (ppq), std::max<juce::int64> (0, hostSample) };
}

int SimulatedTransport::nextLength() const
{
    // Host cycles run back to back from the first pre-roll sample; the cycle that holds the start is
    // split there, so the start position always begins a block.
    const auto intoCycle = (rendered + options.prerollSamples) % options.blockSize;
    auto length = (juce::int64) options.blockSize - intoCycle;
    if (rendered < 0)
        length = std::min (length, -rendered);
    return (int) std::min (length, total - rendered);
}

double SimulatedTransport::reported (double position) const
{
    if (! options.ppqResolution)
        return position;
    const double ticks = *options.ppqResolution;
    return roundHalfAwayFromZero (position * ticks) / ticks;
}

void SimulatedTransport::advance (int length)
{
    rendered += length;
    hostSample += length;

    if (rendered <= 0)
    {
        // Pre-roll positions are measured back from the start, so the start is reported exactly.
        ppq = options.startPpq + (double) rendered / samplesPerQuarter;
        return;
    }

    ppq += length / samplesPerQuarter;
    if (options.loop && ppq >= options.loop->second)
    {
        ppq = options.loop->first + (ppq - options.loop->second);
        hostSample = sampleAt (ppq, samplesPerQuarter);
    }
}

} // namespace ov::render

#pragma once

#include "RenderOptions.h"
#include "TimedMidiMessage.h"

#include <vector>

class OrvikProcessor;

namespace ov::render
{

using RenderedEvent = TimedMidiMessage;

// Loads the program, preset and parameter settings into the processor. Returns an error line, or empty.
juce::String configureProcessor (OrvikProcessor& processor, const RenderOptions& options);

// Plays the simulated transport through the processor: the playing blocks, then one stopped block.
std::vector<RenderedEvent> renderTransport (OrvikProcessor& processor, const RenderOptions& options);

juce::int64 lengthInSamples (const RenderOptions& options);

} // namespace ov::render

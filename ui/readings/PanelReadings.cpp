#include "ui/readings/PanelReadings.h"

#include "engine/Names.h"
#include "engine/Pitch.h"
#include "engine/Score.h"
#include "plugin/OrvikProcessor.h"
#include "plugin/ParameterLayout.h"

#include <cmath>

namespace ov::ui
{
namespace
{
constexpr int maxPendingShift = 28;
constexpr int defaultRegister = 2;
constexpr int defaultScale = 2;
} // namespace

PanelReadings::PanelReadings (OrvikProcessor& processor)
    : engineStatus (processor.engine.getStatus()),
      rootValue (lookUp (processor, paramIds::root)),
      scaleValue (lookUp (processor, paramIds::scale)),
      registerValue (lookUp (processor, paramIds::registerNote)),
      stepsValue (lookUp (processor, paramIds::steps)),
      shiftValue (lookUp (processor, paramIds::shift))
{
    for (int h = 0; h < numHeads; ++h)
        headOnValues[(size_t) h] = lookUp (processor, headParamId (h, paramIds::headOn));
}

const std::atomic<float>* PanelReadings::lookUp (OrvikProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue (id);
}

int PanelReadings::rounded (const std::atomic<float>* value, int fallback) noexcept
{
    if (value == nullptr)
        return fallback;

    const auto v = value->load (std::memory_order_relaxed);
    return std::isfinite (v) ? juce::roundToInt (v) : fallback;
}

int PanelReadings::root() const noexcept { return rounded (rootValue, 0); }
int PanelReadings::scale() const noexcept { return rounded (scaleValue, defaultScale); }
int PanelReadings::registerIndex() const noexcept { return rounded (registerValue, defaultRegister); }
int PanelReadings::length() const noexcept { return juce::jlimit (1, numSteps, rounded (stepsValue, numSteps)); }
int PanelReadings::shiftParameter() const noexcept { return rounded (shiftValue, 0); }

bool PanelReadings::headOn (int head) const noexcept
{
    const auto* value = headOnValues[(size_t) juce::jlimit (0, numHeads - 1, head)];
    return value != nullptr && value->load (std::memory_order_relaxed) > 0.5f;
}

int PanelReadings::totalShift() const noexcept
{
    return juce::jlimit (-maxPendingShift, maxPendingShift, engineStatus.keysShift.load() + shiftParameter());
}

int PanelReadings::shownShift() const noexcept
{
    if (engineStatus.running.load())
        return engineStatus.appliedShift.load() + engineStatus.slotShift.load();

    return totalShift();
}

juce::String PanelReadings::noteNameOfDegree (int degree) const
{
    return midiNoteName (degreeToNote (degree, root(), registerBaseNote (registerIndex()), scale()));
}
} // namespace ov::ui

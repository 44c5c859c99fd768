/*
 * Gives the panel plain values read from the processor's parameters, score and engine status. The
 * constructor looks up the parameters the named getters need and keeps their pointers, so those
 * getters only load an atomic, while parameter() searches by id on each call. Step, slot, head and
 * layer numbers are clamped before they index an array. The object holds references and pointers
 * into the processor, which must therefore outlive it.
 */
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
// A number out of range reads the nearest head instead of memory outside the array: -1 reads head
// 0.
size_t headIndex (int head) noexcept { return (size_t) juce::jlimit (0, numHeads - 1, head); }
} // namespace

PanelReadings::PanelReadings (const OrvikProcessor& p)
    : processor (p),
      score (p.getScore()),
      engineStatus (p.getEngineStatus()),
      rootValue (p.getRawParameterValue (paramIds::root)),
      scaleValue (p.getRawParameterValue (paramIds::scale)),
      registerValue (p.getRawParameterValue (paramIds::registerNote)),
      stepsValue (p.getRawParameterValue (paramIds::steps)),
      shiftValue (p.getRawParameterValue (paramIds::shift))
{
    // A pointer may be null here; headOn() tests for that on each read and reports the head as
    // off.
    for (int h = 0; h < numHeads; ++h)
        headOnValues[(size_t) h] = p.getRawParameterValue (headParamId (h, paramIds::headOn));
}

//==============================================================================
namespace
{
size_t stepIndex (int step) noexcept { return (size_t) juce::jlimit (0, numSteps - 1, step); }
size_t slotIndex (int slot) noexcept { return (size_t) juce::jlimit (0, numSongSlots - 1, slot); }
} // namespace

int PanelReadings::degree (int step) const noexcept { return score.degree[stepIndex (step)].load(); }
bool PanelReadings::stepOn (int step) const noexcept { return score.stepOn[stepIndex (step)].load(); }

float PanelReadings::layerValue (int layer, int step) const noexcept
{
    const auto row = (size_t) juce::jlimit (0, numLayers - 1, layer);
    // The stored value is clamped on the way out, so a slider drawn from it cannot leave its
    // travel.
    return juce::jlimit (0.0f, 1.0f, score.layer[row][stepIndex (step)].load());
}

int PanelReadings::songShift (int slot) const noexcept { return score.songShift[slotIndex (slot)].load(); }
int PanelReadings::songBars (int slot) const noexcept { return score.songBars[slotIndex (slot)].load(); }

bool PanelReadings::running() const noexcept { return engineStatus.running.load(); }
int PanelReadings::headStep (int head) const noexcept { return engineStatus.headStep[headIndex (head)].load(); }
int PanelReadings::headNote (int head) const noexcept { return engineStatus.headNote[headIndex (head)].load(); }
juce::uint32 PanelReadings::headTriggers (int head) const noexcept { return (juce::uint32) engineStatus.headTriggers[headIndex (head)].load(); }
int PanelReadings::appliedShift() const noexcept { return engineStatus.appliedShift.load(); }
int PanelReadings::slotShift() const noexcept { return engineStatus.slotShift.load(); }
int PanelReadings::songSlot() const noexcept { return engineStatus.songSlot.load(); }
int PanelReadings::songBar() const noexcept { return engineStatus.songBar.load(); }

int PanelReadings::presetIndex() const noexcept { return processor.getPresetIndex(); }
juce::String PanelReadings::presetName() const { return processor.getPresetName(); }
int PanelReadings::editLayer() const noexcept { return juce::jlimit (0, numLayers - 1, processor.getEditLayer()); }
int PanelReadings::stateRevision() const noexcept { return processor.getStateRevision(); }
double PanelReadings::tempo() const noexcept { return processor.getShownTempo(); }

float PanelReadings::parameter (const juce::String& id, float fallback) const
{
    const auto* value = processor.getRawParameterValue (id);
    // Relaxed order is enough because the value stands alone: no other data is read on the
    // strength of it.
    return value != nullptr ? value->load (std::memory_order_relaxed) : fallback;
}

int PanelReadings::rounded (const std::atomic<float>* value, int fallback) noexcept
{
    if (value == nullptr)
        return fallback;

    // Loaded once into a local, so the finite test and the rounding see the same value even if the
    // host changes the parameter in between. NaN and infinity have no integer to round to and give
    // the fallback.
    const auto v = value->load (std::memory_order_relaxed);
    return std::isfinite (v) ? juce::roundToInt (v) : fallback;
}

int PanelReadings::root() const noexcept { return rounded (rootValue, 0); }
int PanelReadings::scale() const noexcept { return rounded (scaleValue, ranges::scale.defaultValue); }
int PanelReadings::registerIndex() const noexcept { return rounded (registerValue, ranges::registerNote.defaultValue); }
// The limits keep the length usable as a step count whatever the parameter holds; without the
// parameter all steps play.
int PanelReadings::length() const noexcept { return juce::jlimit (1, numSteps, rounded (stepsValue, numSteps)); }
int PanelReadings::shiftParameter() const noexcept { return rounded (shiftValue, 0); }

bool PanelReadings::headOn (int head) const noexcept
{
    const auto* value = headOnValues[headIndex (head)];
    return value != nullptr && value->load (std::memory_order_relaxed) > 0.5f;
}

int PanelReadings::totalShift() const noexcept
{
    // The limit applies to the sum, not to its parts: 20 from the keys and 10 from the parameter
    // give 28.
    return juce::jlimit (-maxPendingShift, maxPendingShift, engineStatus.keysShift.load() + shiftParameter());
}

int PanelReadings::shownShift() const noexcept
{
    // The slot's shift counts only while the engine runs. These are separate loads, so a block
    // ending between them can mix old and new values until the next reading.
    if (engineStatus.running.load())
        return engineStatus.appliedShift.load() + engineStatus.slotShift.load();

    return totalShift();
}

juce::String PanelReadings::noteNameOfDegree (int degree) const
{
    // The degree is not clamped here, since the step bank passes one with the shift already added,
    // which may lie below 0 or above 14.
    return midiNoteName (degreeToNote (degree, root(), registerBaseNote (registerIndex()), scale()));
}
} // namespace ov::ui

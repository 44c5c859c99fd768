#pragma once

#include "engine/EngineStatus.h"
#include "engine/EngineTypes.h"
#include "engine/Score.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

class OrvikProcessor;

namespace ov::ui
{
/** What the panel reads from the processor, on the message thread: parameters in their own units
    (rounded to whole numbers where they are choices or counts), the score, the program bookkeeping, the
    engine status and the shifts derived from them. The panel's components read through here and write
    only through the processor's edit operations. Every read is one atomic load (or a copy under the
    processor's lock, for the name); nothing is cached, so a reading is always current. A parameter that
    does not exist (or holds no finite number) reads as the given fallback. */
class PanelReadings
{
public:
    explicit PanelReadings (const OrvikProcessor& processor);

    //==============================================================================
    // The score.
    int degree (int step) const noexcept;
    bool stepOn (int step) const noexcept;
    /** A step's value on one of the layers VELOCITY to OCTAVE, 0..1. */
    float layerValue (int layer, int step) const noexcept;
    int songShift (int slot) const noexcept;
    int songBars (int slot) const noexcept;

    //==============================================================================
    // Program bookkeeping and the host.
    int presetIndex() const noexcept;
    juce::String presetName() const;
    /** The layer shown at EDIT, 0..5. */
    int editLayer() const noexcept;
    int stateRevision() const noexcept;
    double tempo() const noexcept;

    //==============================================================================
    // Parameters.
    /** Any parameter in its own units; `fallback` when there is no such parameter. */
    float parameter (const juce::String& id, float fallback = 0.0f) const;

    int root() const noexcept;
    int scale() const noexcept;
    int registerIndex() const noexcept;
    /** The "steps" parameter: how many steps the heads play (1..16). */
    int length() const noexcept;
    /** The "shift" parameter in scale steps. */
    int shiftParameter() const noexcept;
    bool headOn (int head) const noexcept;

    //==============================================================================
    // What the engine published after its last block.
    bool running() const noexcept;
    /** The step a head reads (-1: none) and the note it sounds (-1: none). */
    int headStep (int head) const noexcept;
    int headNote (int head) const noexcept;
    /** Goes up by one with every note a head starts. */
    juce::uint32 headTriggers (int head) const noexcept;
    /** The shift the heads play with now, and the song slot's shift on top of it. */
    int appliedShift() const noexcept;
    int slotShift() const noexcept;
    /** The song slot playing (-1: none) and the bar of the whole chain. */
    int songSlot() const noexcept;
    int songBar() const noexcept;

    /** The shift the heads will play with once it is latched: the KEYS shift plus "shift", -28..28. */
    int totalShift() const noexcept;

    /** The shift the displays show: what the heads play now (latched shift plus the song slot's) while
        the engine runs, else the total shift. */
    int shownShift() const noexcept;

    /** The name of the note that `degree` plays in the current root, scale and register, with C3 = 60,
        for example "E4". */
    juce::String noteNameOfDegree (int degree) const;

private:
    static int rounded (const std::atomic<float>* value, int fallback) noexcept;

    const OrvikProcessor& processor;
    const Score& score;
    const EngineStatus& engineStatus;
    const std::atomic<float>* rootValue;
    const std::atomic<float>* scaleValue;
    const std::atomic<float>* registerValue;
    const std::atomic<float>* stepsValue;
    const std::atomic<float>* shiftValue;
    std::array<const std::atomic<float>*, numHeads> headOnValues;
};
} // namespace ov::ui

/*
 * Keeps a flat array of parameter values in step with the value-tree state and copies it into an
 * EngineParams. The constructor hooks one listener to each ID; from then on a change runs through
 * parameterChanged into store, which writes the value and then bumps the counter that
 * snapshotForBlock compares. The index enums must follow the order of allParameterIds(), because
 * read finds values by position alone.
 */
#include "ParameterMirror.h"

#include <cmath>

namespace ov
{

namespace
{
enum GlobalIndex : int
{
    rootIndex,
    scaleIndex,
    registerIndex,
    rateIndex,
    stepsIndex,
    swingIndex,
    gateIndex,
    glideIndex,
    shiftIndex,
    shiftAtIndex,
    keysIndex,
    songIndex,
    songEndIndex
};

enum HeadOffset : int
{
    onOffset,
    speedOffset,
    dirOffset,
    octOffset,
    chanceOffset,
    velOffset
};

// With the 13 globals and six values per head named above, head 2's chance sits at 13 + 2 * 6 + 4
// = 29.
int headIndex (int head, int offset) noexcept
{
    return numGlobalParameters + head * numHeadParameters + offset;
}

int channelIndex (int head) noexcept
{
    return numFirstParameters + head;
}
} // namespace

// Passes one parameter's changes to its place in the mirror.
class ParameterMirror::Listener : public juce::AudioProcessorValueTreeState::Listener
{
public:
    Listener (ParameterMirror& mirrorToUpdate, int indexInMirror) : mirror (mirrorToUpdate), index (indexInMirror) {}

    void parameterChanged (const juce::String&, float newValue) override { mirror.store (index, newValue); }

private:
    ParameterMirror& mirror;
    const int index;
};

ParameterMirror::ParameterMirror (juce::AudioProcessorValueTreeState& stateToMirror) : state (stateToMirror)
{
    const auto ids = allParameterIds();
    for (int i = 0; i < numParameters; ++i)
    {
        // The default has to be in place before the listener and the first store, since store
        // falls back on it.
        if (auto* p = state.getParameter (ids[i]))
            defaults[(size_t) i] = p->convertFrom0to1 (p->getDefaultValue());

        listeners.push_back (std::make_unique<Listener> (*this, i));
        state.addParameterListener (ids[i], listeners.back().get());

        const auto* raw = state.getRawParameterValue (ids[i]);
        store (i, raw != nullptr ? raw->load() : defaults[(size_t) i]);
    }
}

ParameterMirror::~ParameterMirror()
{
    // Each listener refers back to this mirror, so all are detached before the members go; the
    // state must therefore outlive the mirror.
    const auto ids = allParameterIds();
    for (int i = 0; i < numParameters; ++i)
        state.removeParameterListener (ids[i], listeners[(size_t) i].get());
}

// A value that is not finite (a damaged state) reads as the parameter's default.
void ParameterMirror::store (int index, float value) noexcept
{
    // Value first, counter second: the release makes the value visible to a block whose acquire
    // load sees the new count.
    values[(size_t) index].store (std::isfinite (value) ? value : defaults[(size_t) index], std::memory_order_relaxed);
    changes.fetch_add (1, std::memory_order_release);
}

int ParameterMirror::intAt (int index) const noexcept
{
    return juce::roundToInt (valueAt (index));
}

bool ParameterMirror::boolAt (int index) const noexcept
{
    // Exactly 0.5 reads as off.
    return valueAt (index) > 0.5f;
}

void ParameterMirror::read (EngineParams& p) const noexcept
{
    // A change landing during the copy can be missed here, but its later count makes a following
    // block copy again.
    p.root = intAt (rootIndex);
    p.scale = intAt (scaleIndex);
    p.registerIndex = intAt (registerIndex);
    p.rate = intAt (rateIndex);
    p.steps = intAt (stepsIndex);
    p.swing = valueAt (swingIndex);
    p.gate = valueAt (gateIndex);
    p.glide = valueAt (glideIndex);
    p.shift = intAt (shiftIndex);
    p.shiftAt = intAt (shiftAtIndex);
    p.keys = boolAt (keysIndex);
    p.song = boolAt (songIndex);
    p.songEnd = intAt (songEndIndex);

    for (int h = 0; h < numHeads; ++h)
    {
        auto& head = p.heads[(size_t) h];
        head.on = boolAt (headIndex (h, onOffset));
        head.speed = intAt (headIndex (h, speedOffset));
        head.dir = intAt (headIndex (h, dirOffset));
        head.oct = intAt (headIndex (h, octOffset));
        head.chance = valueAt (headIndex (h, chanceOffset));
        head.vel = intAt (headIndex (h, velOffset));
        head.channel = intAt (channelIndex (h));
    }
}

} // namespace ov

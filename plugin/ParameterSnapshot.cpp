/*
 * Looks up each parameter's live value once and copies the values into a new EngineParams on each
 * call to read. The constructor does the lookups by ID, so read only follows stored pointers.
 * Unlike ParameterMirror it registers no listeners and keeps no change counter; it loads the
 * values again every time. The index enums must match the order of allParameterIds.
 */
#include "ParameterSnapshot.h"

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

// Finds a head's value after the globals: with 13 globals and 6 values per head, the velocity of
// head 0 is at 13 + 0 + 5 = 18.
int headIndex (int head, int offset) noexcept
{
    return numGlobalParameters + head * numHeadParameters + offset;
}
} // namespace

ParameterSnapshot::ParameterSnapshot (juce::AudioProcessorValueTreeState& state)
{
    const auto ids = allParameterIds();
    for (int i = 0; i < numParameters; ++i)
    {
        auto& source = sources[(size_t) i];
        // The pointer leads into the state's own storage, so the state must outlive this object.
        // An unknown ID leaves it null and the default at 0.
        source.value = state.getRawParameterValue (ids[i]);
        if (auto* p = state.getParameter (ids[i]))
            source.defaultValue = p->convertFrom0to1 (p->getDefaultValue());
    }
}

// A value that is missing or not finite (a damaged state) reads as the parameter's default.
float ParameterSnapshot::valueAt (int index) const noexcept
{
    const auto& source = sources[(size_t) index];
    if (source.value == nullptr)
        return source.defaultValue;
    // Relaxed order is enough because each value stands alone; nothing promises that two
    // parameters changed together are seen together.
    const float v = source.value->load (std::memory_order_relaxed);
    return std::isfinite (v) ? v : source.defaultValue;
}

int ParameterSnapshot::intAt (int index) const noexcept
{
    // Choices and integers are stored as floats, so rounding keeps a value such as 2.9999 at 3
    // where a plain cast would give 2.
    return juce::roundToInt (valueAt (index));
}

bool ParameterSnapshot::boolAt (int index) const noexcept
{
    return valueAt (index) > 0.5f;
}

EngineParams ParameterSnapshot::read() const noexcept
{
    EngineParams p;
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
    }
    return p;
}

} // namespace ov

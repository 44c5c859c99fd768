#pragma once

#include "ParameterLayout.h"
#include "engine/EngineTypes.h"

#include <array>
#include <atomic>

namespace ov
{

// The live values of all 37 parameters, looked up once by ID, copied into an EngineParams per block.
// Reading is lock-free and allocation-free, so it is safe on the audio thread.
class ParameterSnapshot
{
public:
    explicit ParameterSnapshot (juce::AudioProcessorValueTreeState& state);

    EngineParams read() const noexcept;

private:
    struct Source
    {
        const std::atomic<float>* value = nullptr;
        float defaultValue = 0.0f;
    };

    float valueAt (int index) const noexcept;
    int intAt (int index) const noexcept;
    bool boolAt (int index) const noexcept;

    std::array<Source, numParameters> sources {};
};

} // namespace ov

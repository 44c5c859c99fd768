#pragma once

#include "ParameterLayout.h"
#include "engine/EngineTypes.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace ov
{

// The live values of all 41 parameters, side by side in three cache lines instead of spread over 41 heap
// objects. The value-tree state calls back with every change, on whatever thread made it (host automation,
// the editor, a program or a restored state), and each value is stored atomically; a change counter tells
// the audio thread when to copy them into the snapshot it hands the engine. A block in which nothing
// changed reads the counter and the snapshot, which share three cache lines.
class ParameterMirror
{
public:
    explicit ParameterMirror (juce::AudioProcessorValueTreeState& state);
    ~ParameterMirror();

    ParameterMirror (const ParameterMirror&) = delete;
    ParameterMirror& operator= (const ParameterMirror&) = delete;

    // Audio thread: the parameters for this block, copied afresh if any changed since the last block.
    const EngineParams& snapshotForBlock() noexcept
    {
        const uint32_t now = changes.load (std::memory_order_acquire);
        if (now != changesCopied)
        {
            changesCopied = now;
            read (snapshot);
        }
        return snapshot;
    }

private:
    class Listener;

    void store (int index, float value) noexcept;
    void read (EngineParams& params) const noexcept;
    float valueAt (int index) const noexcept { return values[(size_t) index].load (std::memory_order_relaxed); }
    int intAt (int index) const noexcept;
    bool boolAt (int index) const noexcept;

    // Read by every block.
    alignas (64) std::atomic<uint32_t> changes { 1 };
    uint32_t changesCopied = 0; // audio thread only
    EngineParams snapshot;      // audio thread only

    // Written on changes, read after them.
    alignas (64) std::array<std::atomic<float>, numParameters> values {};

    juce::AudioProcessorValueTreeState& state;
    std::array<float, numParameters> defaults {};
    std::vector<std::unique_ptr<Listener>> listeners;
};

} // namespace ov

#pragma once

#include "EngineTypes.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace ov
{

// What the audio thread publishes for the editor. The audio thread is the only writer once the
// engine runs; readers poll with plain atomic loads and must not expect a consistent snapshot.
struct EngineStatus
{
    std::array<std::atomic<int>, numHeads> headStep;
    std::array<std::atomic<int>, numHeads> headNote;
    std::array<std::atomic<uint32_t>, numHeads> headTriggers;
    std::atomic<int> appliedShift { 0 };
    std::atomic<int> keysShift { 0 };
    std::atomic<int> slotShift { 0 };
    std::atomic<int> songSlot { -1 };
    std::atomic<int> songBar { 0 };
    std::atomic<bool> running { false };

    EngineStatus() noexcept
    {
        for (int h = 0; h < numHeads; ++h)
        {
            headStep[(size_t) h].store (-1);
            headNote[(size_t) h].store (-1);
            headTriggers[(size_t) h].store (0);
        }
    }
};

} // namespace ov

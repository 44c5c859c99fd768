#pragma once

#include <cstdint>

namespace ov::test
{

// Counts heap allocations and frees made on the calling thread while armed. Every global operator
// new/delete and the C allocation functions of this test executable are replaced to report here; in a
// sanitizer build, which keeps the sanitizer's allocator, its allocation hooks report instead.
struct HeapActivity
{
    int64_t allocations = 0;
    int64_t frees = 0;

    bool any() const noexcept { return allocations != 0 || frees != 0; }
};

// Arms counting on this thread for its lifetime; `activity()` is what happened since construction.
class ScopedHeapWatch
{
public:
    ScopedHeapWatch() noexcept;
    ~ScopedHeapWatch();

    HeapActivity activity() const noexcept;

    ScopedHeapWatch (const ScopedHeapWatch&) = delete;
    ScopedHeapWatch& operator= (const ScopedHeapWatch&) = delete;

private:
    HeapActivity atStart;
    bool wasArmed;
};

} // namespace ov::test

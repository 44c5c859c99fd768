#pragma once

#include <cstddef>
#include <cstdint>

namespace ov::bench
{

// Pushes a block's code and data out of every cache level by reading one word in every cache line of a
// buffer several times larger than the last-level cache. The buffer is made of ordinary 4 KiB pages, so
// the sweep also evicts the address translations the block would need. benchmarks/README.md explains
// the size.
class CacheEvictor
{
public:
    explicit CacheEvictor (size_t bytes);
    ~CacheEvictor();

    CacheEvictor (const CacheEvictor&) = delete;
    CacheEvictor& operator= (const CacheEvictor&) = delete;

    void evict() noexcept;

    size_t size() const noexcept { return numBytes; }

    // ORVIK_BENCH_EVICT_MB when set to a positive number of MiB, otherwise the default.
    static size_t configuredBytes();

    static constexpr size_t defaultMegabytes = 128;

private:
    static void sweepInstructionCache() noexcept;

    size_t numBytes = 0;
    uint64_t* words = nullptr;
};

} // namespace ov::bench

#include "CacheEvictor.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace ov::bench
{

namespace
{
constexpr size_t cacheLineBytes = 64;
constexpr size_t wordsPerLine = cacheLineBytes / sizeof (uint64_t);
constexpr size_t bytesPerMegabyte = size_t { 1 } << 20;
} // namespace

CacheEvictor::CacheEvictor (size_t bytes) : numBytes (bytes)
{
    void* memory = mmap (nullptr, numBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();

    // Small pages even where transparent huge pages are on by default, and every page backed now.
    madvise (memory, numBytes, MADV_NOHUGEPAGE);
    words = static_cast<uint64_t*> (memory);
    for (size_t i = 0; i < numBytes / sizeof (uint64_t); i += wordsPerLine)
        words[i] = i;
}

CacheEvictor::~CacheEvictor()
{
    munmap (words, numBytes);
}

// Runs 64 KiB of straight-line code, twice the L1 instruction cache, so that the block's code is gone from
// it even on processors whose L2 does not include the L1 (and in cache simulators, which model none).
void CacheEvictor::sweepInstructionCache() noexcept
{
    asm volatile (".rept 65536\n\tnop\n.endr" ::: "memory");
}

void CacheEvictor::evict() noexcept
{
    sweepInstructionCache();

    const size_t count = numBytes / sizeof (uint64_t);
    uint64_t sum = 0;
    for (size_t i = 0; i < count; i += wordsPerLine)
        sum += words[i];
    asm volatile ("" : : "r"(sum) : "memory");
}

size_t CacheEvictor::configuredBytes()
{
    if (const char* text = std::getenv ("ORVIK_BENCH_EVICT_MB"))
    {
        const long megabytes = std::strtol (text, nullptr, 10);
        if (megabytes > 0)
            return (size_t) megabytes * bytesPerMegabyte;
    }
    return defaultMegabytes * bytesPerMegabyte;
}

} // namespace ov::bench

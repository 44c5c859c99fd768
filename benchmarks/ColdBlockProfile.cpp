// Runs blocks of one benchmark case for valgrind's tools, to see what a block touches.
//
// Under callgrind, with the caches swept before each block and events collected only inside blocks, the
// simulated cache misses are what a cold block fetches (benchmarks/README.md has the command line).
// Without the sweep (--no-sweep), under lackey, benchmarks/block-footprint.py counts the cache lines and
// pages each block touches: every block is framed by stores to a marker whose address is printed first.
#include "BenchCases.h"
#include "BenchHost.h"
#include "CacheEvictor.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr size_t sweepBytes = size_t { 128 } << 20;

volatile int blockMarker = 0;

int usage()
{
    std::fprintf (stderr, "usage: orvik_cold_block_profile CASE BLOCK_SIZE BLOCKS [--no-sweep] "
                          "(CASE: empty, orvik_heaviest, orvik_program0)\n");
    return 2;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 4 || argc > 5 || (argc == 5 && std::strcmp (argv[4], "--no-sweep") != 0))
        return usage();

    const auto* benchCase = ov::bench::findBenchCase (argv[1]);
    const int blockSize = std::atoi (argv[2]);
    const int blocks = std::atoi (argv[3]);
    const bool sweep = argc == 4;
    if (benchCase == nullptr || blockSize < 1 || blockSize > 8192 || blocks < 1)
        return usage();

    std::fprintf (stderr, "block marker at %p\n", (const void*) &blockMarker);

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    ov::bench::BenchHost host (benchCase->create(), blockSize);
    ov::bench::CacheEvictor evictor (sweep ? sweepBytes : 4096);

    for (int b = 0; b < 64; ++b)
        host.runBlock();

    for (int b = 0; b < blocks; ++b)
    {
        host.prepareBlock();
        if (sweep)
            evictor.evict();
        blockMarker = 1;
        CALLGRIND_TOGGLE_COLLECT;
        host.processBlock();
        CALLGRIND_TOGGLE_COLLECT;
        blockMarker = 2;
        host.finishBlock();
    }
    return 0;
}

// Runs blocks of one benchmark case under valgrind's callgrind with the caches swept before each block,
// collecting events only inside the block, so the simulated cache misses are what a cold block touches:
//
//   valgrind --tool=callgrind --collect-atstart=no --cache-sim=yes \
//       --I1=32768,8,64 --D1=49152,12,64 --LL=33554432,16,64 \
//       build/benchmarks/orvik_cold_block_profile orvik_heaviest 64 20
//
// Outside valgrind it just runs the blocks.
#include "BenchCases.h"
#include "BenchHost.h"
#include "CacheEvictor.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr size_t sweepBytes = size_t { 128 } << 20;

int usage()
{
    std::fprintf (stderr, "usage: orvik_cold_block_profile CASE BLOCK_SIZE BLOCKS (CASE: empty, orvik_heaviest, orvik_program0)\n");
    return 2;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 4)
        return usage();

    const auto* benchCase = ov::bench::findBenchCase (argv[1]);
    const int blockSize = std::atoi (argv[2]);
    const int blocks = std::atoi (argv[3]);
    if (benchCase == nullptr || blockSize < 1 || blockSize > 8192 || blocks < 1)
        return usage();

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    ov::bench::BenchHost host (benchCase->create(), blockSize);
    ov::bench::CacheEvictor evictor (sweepBytes);

    for (int b = 0; b < 64; ++b)
        host.runBlock();

    for (int b = 0; b < blocks; ++b)
    {
        host.prepareBlock();
        evictor.evict();
        CALLGRIND_TOGGLE_COLLECT;
        host.processBlock();
        CALLGRIND_TOGGLE_COLLECT;
        host.finishBlock();
    }
    return 0;
}

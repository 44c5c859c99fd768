// Cost of one processBlock, warm and cold, for Orvik at its heaviest settings, for Orvik on its default
// program, and for an empty JUCE processor with the same buses (the floor every JUCE plug-in pays).
// Reported per block, as a share of the block's real-time budget (its duration) and, for Orvik, as a
// multiple of the empty processor's cost in the same run.
#include "BenchCases.h"
#include "BenchHost.h"
#include "CacheEvictor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
using ov::bench::BenchHost;

enum class Temperature
{
    warm,
    cold
};

double median (std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + (std::ptrdiff_t) (values.size() / 2);
    std::nth_element (values.begin(), middle, values.end());
    return *middle;
}

// What one back-to-back pair of clock readings costs; subtracted from single-block timings.
double clockOverheadNanoseconds()
{
    static const double overhead = []
    {
        std::vector<double> pairs (20000);
        for (auto& pair : pairs)
        {
            const auto a = Clock::now();
            const auto b = Clock::now();
            pair = std::chrono::duration<double, std::nano> (b - a).count();
        }
        return median (pairs);
    }();
    return overhead;
}

// The empty processor's figures of this run, by temperature and block size, for the ratios.
std::map<std::pair<Temperature, int>, std::vector<double>>& baselines()
{
    static std::map<std::pair<Temperature, int>, std::vector<double>> figures;
    return figures;
}

ov::bench::CacheEvictor& evictor()
{
    static ov::bench::CacheEvictor instance (ov::bench::CacheEvictor::configuredBytes());
    return instance;
}

// Warm: batches of 256 blocks back to back, timed together; the host's own per-block work is included.
double runWarm (benchmark::State& state, BenchHost& host)
{
    constexpr int blocksPerBatch = 256;
    double totalNanoseconds = 0.0;
    int64_t blocks = 0;

    for (auto _ : state)
    {
        const auto start = Clock::now();
        for (int b = 0; b < blocksPerBatch; ++b)
            host.runBlock();
        const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
        state.SetIterationTime (elapsed.count() * 1.0e-9);
        totalNanoseconds += elapsed.count();
        blocks += blocksPerBatch;
    }
    return totalNanoseconds / (double) blocks;
}

// Cold: before every block the caches are evicted (untimed); each block is timed on its own and the
// median is reported, so a block that the scheduler interrupted does not count.
double runCold (benchmark::State& state, BenchHost& host)
{
    const double overhead = clockOverheadNanoseconds();
    std::vector<double> blockNanoseconds;
    blockNanoseconds.reserve ((size_t) state.max_iterations);

    for (auto _ : state)
    {
        host.prepareBlock();
        evictor().evict();
        const auto start = Clock::now();
        host.processBlock();
        const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
        host.finishBlock();

        const double nanoseconds = std::max (0.0, elapsed.count() - overhead);
        state.SetIterationTime (nanoseconds * 1.0e-9);
        blockNanoseconds.push_back (nanoseconds);
    }
    return median (blockNanoseconds);
}

void measure (benchmark::State& state, const ov::bench::BenchCase& c, Temperature temperature)
{
    const int blockSize = (int) state.range (0);
    const double budgetNanoseconds = blockSize / BenchHost::sampleRate * 1.0e9;
    BenchHost host (c.create(), blockSize);

    // Some blocks before timing, so the run is past its start.
    for (int b = 0; b < 64; ++b)
        host.runBlock();

    const double nanosecondsPerBlock = temperature == Temperature::warm ? runWarm (state, host) : runCold (state, host);

    state.counters["ns_per_block"] = nanosecondsPerBlock;
    state.counters["budget_percent"] = 100.0 * nanosecondsPerBlock / budgetNanoseconds;
    state.counters["note_ons_per_second"] = host.noteOnsInOneSecond();

    auto& baseline = baselines()[{ temperature, blockSize }];
    if (c.isBaseline)
        baseline.push_back (nanosecondsPerBlock);
    else if (! baseline.empty())
        state.counters["x_empty"] = nanosecondsPerBlock / median (baseline);
}

constexpr int64_t coldBlocksPerRun = 200;

void registerCases()
{
    for (const auto temperature : { Temperature::warm, Temperature::cold })
    {
        for (const auto& c : ov::bench::benchCases())
        {
            const std::string name = std::string (temperature == Temperature::warm ? "warm/" : "cold/") + c.name;
            auto* b = benchmark::RegisterBenchmark (name.c_str(), [&c, temperature] (benchmark::State& state)
                                                    { measure (state, c, temperature); });
            b->Arg (64)->Arg (512)->UseManualTime()->Unit (benchmark::kNanosecond);
            b->ComputeStatistics ("min", [] (const std::vector<double>& v)
                                  { return *std::min_element (v.begin(), v.end()); });
            if (temperature == Temperature::cold)
                b->Iterations (coldBlocksPerRun);
        }
    }
}

} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    registerCases();
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// orvik-torture: runs the transport torture for as many blocks as asked, seed after seed.
//
//   orvik-torture [--blocks N] [--seed S] [--blocks-per-seed M]
//
// Seeds S, S+1, ... each drive at most M blocks (default 100000) until N blocks (default 1000000) have
// run. A failure prints its seed and block and the command that replays it; exit status 1. Bad
// arguments: one line on stderr, exit status 2.
#include "TemporaryHome.h"
#include "TortureRun.h"

#include <iostream>

namespace
{
struct Arguments
{
    juce::int64 blocks = 1000000;
    juce::int64 seed = 1;
    juce::int64 blocksPerSeed = 100000;
    juce::String error;
};

bool readCount (const juce::String& text, juce::int64 lowest, juce::int64& out)
{
    if (text.isEmpty() || ! text.containsOnly ("0123456789") || text.length() > 15)
        return false;
    out = text.getLargeIntValue();
    return out >= lowest;
}

Arguments parse (const juce::StringArray& args)
{
    Arguments a;
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& name = args[i];
        juce::int64* target = name == "--blocks" ? &a.blocks : name == "--seed" ? &a.seed : name == "--blocks-per-seed" ? &a.blocksPerSeed : nullptr;
        if (target == nullptr)
            return { 0, 0, 0, "unknown option '" + name + "' (use --blocks N, --seed S, --blocks-per-seed M)" };
        if (i + 1 >= args.size())
            return { 0, 0, 0, name + " needs a value" };
        if (! readCount (args[++i], name == "--seed" ? 0 : 1, *target))
            return { 0, 0, 0, name + " needs a whole number" + (name == "--seed" ? juce::String() : " above 0") + ", not '" + args[i] + "'" };
    }
    return a;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    const auto a = parse (args);
    if (a.error.isNotEmpty())
    {
        std::cerr << "orvik-torture: " << a.error << std::endl;
        return 2;
    }

    ov::test::TemporaryHome home;
    ov::torture::TortureFigures total;
    const auto started = juce::Time::getMillisecondCounterHiRes();
    juce::int64 seeds = 0;

    for (auto seed = a.seed; total.blocks < a.blocks; ++seed, ++seeds)
    {
        const auto blocks = std::min (a.blocksPerSeed, a.blocks - total.blocks);
        const auto result = ov::torture::runTorture ({ seed, blocks });
        total.add (result.figures);

        if (! result.passed())
        {
            std::cout << "FAILED: seed " << seed << ", block " << result.failedBlock << ": " << result.failure << "\n"
                      << "replay: orvik-torture --seed " << seed << " --blocks " << blocks << " --blocks-per-seed " << blocks
                      << std::endl;
            return 1;
        }
    }

    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    std::cout << "passed: seeds " << a.seed << " to " << a.seed + seeds - 1 << ", " << juce::String (seconds, 1) << " s\n"
              << total.summary() << std::endl;
    return 0;
}

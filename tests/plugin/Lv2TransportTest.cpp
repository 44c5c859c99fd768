// An LV2 host's transport: the sample position standing in for the beat, and carrying a host's last transport report across the blocks it sends none for.
#include "render/RenderSession.h"
#include "render/TransportPlayHead.h"
#include "plugin/OrvikProcessor.h"
#include "plugin/Lv2Transport.h"

#include <gtest/gtest.h>

namespace
{
ov::HostPosition report (bool playing, double bpm, double ppq, std::optional<int64_t> samples)
{
    ov::HostPosition p;
    p.isPlaying = playing;
    p.bpm = bpm;
    p.ppqPosition = ppq;
    p.timeInSamples = samples;
    return p;
}

// What an LV2 host's time position holds: everything; no beat, as from a host that gives only bar and
// beat in the bar; or only the frame and the speed, as from a JACK transport without a timebase master.
enum class Report
{
    withBeat,
    withoutBeat,
    frameAndSpeedOnly
};

const char* describe (Report kind)
{
    switch (kind)
    {
        case Report::withBeat: return "reports with the beat";
        case Report::withoutBeat: return "reports with the sample position and the tempo";
        case Report::frameAndSpeedOnly: return "reports with the sample position and the speed only";
    }
    return "";
}

// The position an LV2 host sends for a block that has one: the sample position always, the tempo and
// time signature unless only frame and speed are given, the beat only with Report::withBeat.
juce::AudioPlayHead::PositionInfo lv2Position (bool playing, double bpm, double ppq, juce::int64 samples, Report kind)
{
    juce::AudioPlayHead::PositionInfo p;
    p.setIsPlaying (playing);
    p.setTimeInSamples (samples);
    if (kind != Report::frameAndSpeedOnly)
    {
        p.setBpm (bpm);
        p.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
    }
    if (kind == Report::withBeat)
        p.setPpqPosition (ppq);
    return p;
}

struct Lv2Processor
{
    Lv2Processor()
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_LV2);
        processor = std::make_unique<OrvikProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    }
    std::unique_ptr<OrvikProcessor> processor;
};
} // namespace

TEST (Lv2Transport, CarriesTheLastReportForward)
{
    const auto nothing = std::optional<ov::HostPosition> {};
    const struct
    {
        const char* what;
        std::vector<std::optional<ov::HostPosition>> reports; // one per block of 480 samples at 48 kHz
        double ppq;
        bool playing;
        std::optional<int64_t> samples;
    } cases[] {
        { "never a report: stopped at the start", { nothing, nothing }, 0.0, false, std::nullopt },
        { "a report is taken as it is", { report (true, 90.0, 3.25, 777) }, 3.25, true, 777 },
        { "running at 120 bpm: 0.02 quarter a block", { report (true, 120.0, 1.0, 100), nothing, nothing }, 1.04, true, 1060 },
        { "running at 60 bpm", { report (true, 60.0, 0.0, std::nullopt), nothing }, 0.01, true, std::nullopt },
        { "stopped stays where it stopped", { report (false, 120.0, 2.0, 5), nothing, nothing }, 2.0, false, 5 },
        { "a new report replaces the carried one", { report (true, 120.0, 1.0, 0), nothing, report (true, 120.0, 8.0, 9) }, 8.0, true, 9 },
        { "a stop report ends the run", { report (true, 120.0, 1.0, 0), nothing, report (false, 120.0, 1.5, 0), nothing }, 1.5, false, 0 },
    };

    for (const auto& c : cases)
    {
        ov::PositionBetweenReports follower;
        follower.prepare (48000.0);
        ov::HostPosition got;
        for (const auto& r : c.reports)
            got = follower.next (r, 480);
        EXPECT_NEAR (got.ppqPosition, c.ppq, 1e-12) << c.what;
        EXPECT_EQ (got.isPlaying, c.playing) << c.what;
        EXPECT_EQ (got.timeInSamples, c.samples) << c.what;
    }
}

TEST (Lv2Transport, PrepareForgetsTheLastReport)
{
    ov::PositionBetweenReports follower;
    follower.prepare (48000.0);
    follower.next (report (true, 120.0, 4.0, 0), 512);
    follower.prepare (44100.0);
    EXPECT_FALSE (follower.next (std::nullopt, 512).isPlaying);
}

TEST (Lv2Transport, PpqAtSampleFollowsTheTempo)
{
    EXPECT_DOUBLE_EQ (ov::ppqAtSample (48000, 48000.0, 120.0), 2.0);
    EXPECT_DOUBLE_EQ (ov::ppqAtSample (-752, 48000.0, 120.0), -752.0 / 24000.0);
    EXPECT_DOUBLE_EQ (ov::ppqAtSample (44100, 44100.0, 97.0), 97.0 / 60.0);
    EXPECT_EQ (ov::ppqAtSample (1000, 0.0, 120.0), 0.0);
}

// An LV2 instance told the position only at the start and at the stop.
static std::vector<ov::render::RenderedEvent> playWithReportsAtStartAndStop (const ov::render::RenderOptions& options,
                                                                      Report kind)
{
    Lv2Processor lv2;
    auto& processor = *lv2.processor;
    ov::render::configureProcessor (processor, options);
    processor.prepareToPlay (options.sampleRate, options.blockSize);
    // Reports only where the block's entry holds one, as an LV2 host sends its time position.
    ov::render::TransportPlayHead playHead;
    processor.setPlayHead (&playHead);

    std::vector<ov::render::RenderedEvent> events;
    const auto total = ov::render::lengthInSamples (options);
    const auto samplesPerQuarter = options.sampleRate * 60.0 / options.bpm;
    juce::AudioBuffer<float> audio (2, options.blockSize);
    for (juce::int64 start = 0; start <= total; start += options.blockSize)
    {
        if (start == 0 || start + options.blockSize > total)
            playHead.report (lv2Position (start == 0, options.bpm, (double) start / samplesPerQuarter, start, kind));
        else
            playHead.reportNothing();
        juce::MidiBuffer midi;
        processor.processBlock (audio, midi);
        for (const auto meta : midi)
            events.push_back ({ start + meta.samplePosition, meta.data[0], meta.data[1], meta.data[2] });
    }
    processor.setPlayHead (nullptr);
    return events;
}

// With or without the beat in the reports, it plays the notes of a host that reports every block; with
// no tempo either, those of a host at the default tempo, 120 bpm.
TEST (Lv2Transport, AnLv2InstancePlaysThroughBlocksWithoutAReport)
{
    ov::render::RenderOptions options;
    options.program = 0;
    options.bars = 2;
    OrvikProcessor reference;
    ov::render::configureProcessor (reference, options);
    const auto expected = ov::render::renderTransport (reference, options);
    ASSERT_FALSE (expected.empty());

    ASSERT_EQ (options.bpm, ov::defaultBpm);

    for (const auto kind : { Report::withBeat, Report::withoutBeat, Report::frameAndSpeedOnly })
    {
        const auto events = playWithReportsAtStartAndStop (options, kind);
        const auto* what = describe (kind);
        ASSERT_EQ (events.size(), expected.size()) << what;
        for (size_t i = 0; i < events.size(); ++i)
        {
            EXPECT_EQ (events[i].sample, expected[i].sample) << what << ", event " << i;
            EXPECT_EQ (events[i].status, expected[i].status) << what << ", event " << i;
            EXPECT_EQ (events[i].data1, expected[i].data1) << what << ", event " << i;
        }
    }
}

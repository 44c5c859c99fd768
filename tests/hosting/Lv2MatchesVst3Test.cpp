// The LV2 bundle plays exactly the notes of the VST3 bundle under the same transport and settings, also
// when its host tells it no more than the sample position.
#include "HostOperations.h"
#include "HostPlayer.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{
using namespace ov::hosting;

// The same normalised values written into both instances' parameters, by host name.
void writeSameRandomValues (juce::AudioPluginInstance& a, juce::AudioPluginInstance& b, int seed)
{
    juce::Random random (seed);
    for (auto* p : a.getParameters())
    {
        if (p == a.getBypassParameter())
            continue;
        const float v = random.nextFloat();
        p->setValueNotifyingHost (v);
        for (auto* q : b.getParameters())
            if (q->getName (100) == p->getName (100))
                q->setValueNotifyingHost (v);
    }
    processOneBlock (a);
    processOneBlock (b);
}
} // namespace

TEST (Lv2MatchesVst3, SameNotesUnderTheSameTransport)
{
    struct Case
    {
        const char* what;
        HostTransport transport;
        double seconds;
        int settingsSeed; // 0: the first program as it loads
    };

    HostTransport plain;
    HostTransport odd;
    odd.sampleRate = 44100.0;
    odd.bpm = 97.5;
    odd.numerator = 7;
    odd.denominator = 8;
    odd.startPpq = -2.0;
    odd.blockSizes = { 128, 77, 1024, 300 };
    HostTransport looped;
    looped.bpm = 150.0;
    looped.startPpq = 6.0;
    looped.loopStart = 4.0;
    looped.loopEnd = 10.0;
    looped.blockSizes = { 256 };
    HostTransport keys = plain;
    keys.notesIn = { { 24000, 64 }, { 60000, 55 }, { 130000, 71 } };

    const Case cases[] = {
        { "first program, 4/4 at 120 bpm", plain, 8.0, 0 },
        { "random settings, 7/8 at 97.5 bpm from -2, uneven blocks at 44.1 kHz", odd, 8.0, 5 },
        { "random settings, a loop from 10 back to 4 at 150 bpm", looped, 8.0, 6 },
        { "random settings and notes played in for KEYS", keys, 4.0, 9 },
    };

    for (const auto& c : cases)
    {
        auto vst3 = loadBuiltPlugin (Format::vst3);
        auto lv2 = loadBuiltPlugin (Format::lv2);
        ASSERT_NE (vst3, nullptr);
        ASSERT_NE (lv2, nullptr);
        if (c.settingsSeed != 0)
            writeSameRandomValues (*vst3, *lv2, c.settingsSeed);

        const auto samples = (juce::int64) (c.seconds * c.transport.sampleRate);
        const auto fromVst3 = playTransport (*vst3, c.transport, samples).notes;
        const auto fromLv2 = playTransport (*lv2, c.transport, samples).notes;
        EXPECT_GT (fromVst3.size(), 20u) << c.what;
        EXPECT_EQ (fromLv2, fromVst3) << c.what;
    }
}

// A host that tells only the sample position and the speed (jalv under a JACK transport without a
// timebase master): the LV2 bundle places each block by its frame at the default tempo, 120 bpm, and
// plays the notes the VST3 bundle plays when told the beat at that tempo.
TEST (Lv2MatchesVst3, FrameAndSpeedOnlyPlaysAtTheDefaultTempo)
{
    HostTransport fromZero;
    HostTransport later;
    later.sampleRate = 44100.0;
    later.startPpq = 6.0;
    later.blockSizes = { 128, 77, 1024, 300 };

    for (const auto& told : { fromZero, later })
    {
        ASSERT_EQ (told.bpm, 120.0);
        auto frameOnly = told;
        frameOnly.report = PositionReport::frameAndSpeed;

        auto vst3 = loadBuiltPlugin (Format::vst3);
        auto lv2 = loadBuiltPlugin (Format::lv2);
        ASSERT_NE (vst3, nullptr);
        ASSERT_NE (lv2, nullptr);

        const auto samples = (juce::int64) (6.0 * told.sampleRate);
        const auto fromVst3 = playTransport (*vst3, told, samples).notes;
        const auto fromLv2 = playTransport (*lv2, frameOnly, samples).notes;
        EXPECT_GT (fromVst3.size(), 20u) << "from quarter " << told.startPpq;
        EXPECT_EQ (fromLv2, fromVst3) << "from quarter " << told.startPpq;
    }
}

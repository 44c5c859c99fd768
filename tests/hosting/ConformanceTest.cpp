// A host's conformance pass over both built bundles: lifecycle, sample rates and block sizes, no play
// head, state in both directions, parameter texts, bus layouts, double precision.
#include "HostOperations.h"
#include "HostPlayer.h"
#include "HostedPlugin.h"
#include "ParameterTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace
{
using namespace ov::hosting;

class Conformance : public ::testing::TestWithParam<Format>
{
protected:
    Format format() const { return GetParam(); }
    std::unique_ptr<juce::AudioPluginInstance> load (double rate = 48000.0, int block = 512) { return loadBuiltPlugin (format(), rate, block); }
};

// Note events compared by musical time: the same notes in the same order, each within 1.5 samples
// (of the lower sample rate) of the other.
void expectSameMusic (const std::vector<NoteEvent>& a, double rateA, const std::vector<NoteEvent>& b, double rateB,
                      double bpm, const juce::String& what)
{
    ASSERT_EQ (a.size(), b.size()) << what;
    const double quartersPerSampleA = bpm / (60.0 * rateA), quartersPerSampleB = bpm / (60.0 * rateB);
    const double tolerance = 1.5 * std::max (quartersPerSampleA, quartersPerSampleB);
    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_TRUE (a[i].on == b[i].on && a[i].note == b[i].note && a[i].velocity == b[i].velocity) << what << ", event " << i
                                                                                                     << ": " << a[i] << " / " << b[i];
        EXPECT_NEAR ((double) a[i].sample * quartersPerSampleA, (double) b[i].sample * quartersPerSampleB, tolerance)
            << what << ", event " << i;
    }
}
} // namespace

TEST_P (Conformance, InstancesAreMadeAndDestroyedRepeatedly)
{
    for (int round = 0; round < 8; ++round)
    {
        auto first = load();
        auto second = load();
        ASSERT_NE (first, nullptr);
        ASSERT_NE (second, nullptr);
        const auto played = playTransport (*first, HostTransport {}, 4800);
        EXPECT_FALSE (played.notes.empty()) << "round " << round;
        first.reset();
        EXPECT_TRUE (problemsWithNotes (playTransport (*second, HostTransport {}, 4800).notes).isEmpty());
    }
}

// Prepared, played and released at every common rate and with block sizes from 1 to 4096 (also changing
// within one run): the same notes at the same musical times, a clean note stream, silent audio.
TEST_P (Conformance, PlaysTheSameMusicAtEveryRateAndBlockSize)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    HostTransport reference;
    reference.startPpq = 3.5;
    const double beats = 2.0;
    auto samplesFor = [&] (double rate) { return (juce::int64) std::llround (beats * 60.0 / reference.bpm * rate); };
    const auto expected = playTransport (*plugin, reference, samplesFor (reference.sampleRate)).notes;
    ASSERT_GT (expected.size(), 20u);

    juce::Random random (7);
    std::vector<int> varying;
    for (int i = 0; i < 64; ++i)
        varying.push_back (1 + random.nextInt (i % 4 == 0 ? 4096 : 300));

    const std::vector<std::vector<int>> blockPatterns { { 1 }, { 64 }, { 512 }, { 4096 }, varying };
    for (const double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (const auto& blocks : blockPatterns)
        {
            auto transport = reference;
            transport.sampleRate = rate;
            transport.blockSizes = blocks;
            const auto what = formatName (format()) + " at " + juce::String (rate) + " Hz, blocks of " + juce::String (blocks.front())
                              + (blocks.size() > 1 ? " and more" : "");
            const auto played = playTransport (*plugin, transport, samplesFor (rate));
            EXPECT_TRUE (played.audioSilent) << what;
            EXPECT_EQ (played.otherMessages, 0) << what;
            EXPECT_EQ (problemsWithNotes (played.notes), juce::String()) << what;
            expectSameMusic (played.notes, rate, expected, reference.sampleRate, reference.bpm, what);
        }
    }
}

TEST_P (Conformance, WithoutAPlayHeadNothingPlays)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    plugin->setPlayHead (nullptr);
    plugin->prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> audio (2, 512);
    for (int b = 0; b < 200; ++b)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 7);
        plugin->processBlock (audio, midi);
        EXPECT_TRUE (midi.isEmpty()) << "block " << b;
        EXPECT_EQ (audio.getMagnitude (0, 512), 0.0f);
    }
    plugin->releaseResources();
}

// A's state into B gives B exactly A's state, and back the other way.
TEST_P (Conformance, StateMovesBetweenTwoInstancesInBothDirections)
{
    auto a = load();
    auto b = load();
    ASSERT_NE (a, nullptr);
    ASSERT_NE (b, nullptr);
    juce::Random random (11);

    writeRandomValues (*a, random);
    const auto fromA = saveState (*a);
    restoreState (*b, fromA);
    EXPECT_TRUE (saveState (*b) == fromA) << "A to B";

    writeRandomValues (*b, random);
    const auto fromB = saveState (*b);
    EXPECT_FALSE (fromB == fromA);
    restoreState (*a, fromB);
    EXPECT_TRUE (saveState (*a) == fromB) << "B to A";

    // B's host still reads the raw values it wrote; after B takes its own state back both read the same.
    restoreState (*b, fromB);

    for (int i = 0; i < a->getParameters().size(); ++i)
        EXPECT_NEAR (a->getParameters()[i]->getValue(), b->getParameters()[i]->getValue(), 1e-6) << a->getParameters()[i]->getName (100);

    HostTransport transport;
    EXPECT_EQ (playTransport (*a, transport, 96000).notes, playTransport (*b, transport, 96000).notes);
}

// Every parameter at its minimum, its maximum and at random values, set by the host, reads back the
// text the parameter set gives for that value. An LV2 host formats continuous values itself, so there
// only the choices and switches are the plug-in's own texts.
TEST_P (Conformance, ParameterTextsAtMinimumMaximumAndRandomValues)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    juce::Random random (3);
    int checked = 0;

    for (auto* p : plugin->getParameters())
    {
        if (p == plugin->getBypassParameter())
            continue;

        const auto name = p->getName (100);
        if (format() == Format::lv2 && ! isEnumerated (name))
            continue;

        std::vector<float> values { 0.0f, 1.0f };
        for (int i = 0; i < 8; ++i)
            values.push_back (random.nextFloat());

        for (const float v : values)
        {
            p->setValueNotifyingHost (v);
            EXPECT_EQ (p->getCurrentValueAsText(), expectedValueText (name, v)) << name << " at " << v;
            EXPECT_EQ (p->getText (v, 100), expectedValueText (name, v)) << name << " at " << v;
            ++checked;
        }
    }
    EXPECT_EQ (checked, (format() == Format::lv2 ? 20 : 41) * 10);
}

// The heads' channels set through the host travel with the saved state into a new instance, which plays
// each head on its channel: the heads are told apart by their velocities (A 100, B 84, C 96, D 76 on the
// default score).
TEST_P (Conformance, HeadChannelsTravelWithTheStateAndEachHeadPlaysOnItsOwn)
{
    const std::map<int, int> channelOfVelocity { { 100, 2 }, { 84, 5 }, { 96, 11 }, { 76, 16 } };
    const char* const names[] { "Head A Channel", "Head B Channel", "Head C Channel", "Head D Channel" };
    const int channels[] { 2, 5, 11, 16 };

    auto first = load();
    ASSERT_NE (first, nullptr);
    std::map<juce::String, juce::AudioProcessorParameter*> byName;
    for (auto* p : first->getParameters())
        byName[p->getName (100)] = p;

    for (int head = 0; head < 4; ++head)
    {
        ASSERT_EQ (byName.count (names[head]), 1u) << names[head];
        byName[names[head]]->setValueNotifyingHost ((float) (channels[head] - 1) / 15.0f);
    }
    processOneBlock (*first);
    const auto saved = saveState (*first);

    auto second = load();
    ASSERT_NE (second, nullptr);
    restoreState (*second, saved);

    for (auto* p : second->getParameters())
        for (int head = 0; head < 4; ++head)
            if (p->getName (100) == names[head])
                EXPECT_NEAR (p->getValue(), (float) (channels[head] - 1) / 15.0f, 1e-6) << names[head];

    const auto played = playTransport (*second, HostTransport {}, 96000).notes;
    EXPECT_EQ (problemsWithNotes (played, { 2, 5, 11, 16 }), juce::String());

    std::set<int> heard;
    for (const auto& e : played)
    {
        if (! e.on)
            continue;
        ASSERT_EQ (channelOfVelocity.count (e.velocity), 1u) << e;
        EXPECT_EQ (e.channel, channelOfVelocity.at (e.velocity)) << e;
        heard.insert (e.channel);
    }
    EXPECT_EQ (heard, (std::set<int> { 2, 5, 11, 16 }));
}

TEST_P (Conformance, DoublePrecisionWhereTheFormatHasIt)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    if (format() == Format::lv2)
    {
        EXPECT_FALSE (plugin->supportsDoublePrecisionProcessing()) << "LV2 audio ports are 32-bit";
        return;
    }

    ASSERT_TRUE (plugin->supportsDoublePrecisionProcessing());
    HostTransport transport;
    transport.blockSizes = { 256, 100, 1024 };
    const auto single = playTransport<float> (*plugin, transport, 192000);
    const auto twice = playTransport<double> (*plugin, transport, 192000);
    EXPECT_TRUE (twice.audioSilent);
    ASSERT_FALSE (single.notes.empty());
    EXPECT_EQ (twice.notes, single.notes);
}

INSTANTIATE_TEST_SUITE_P (Formats, Conformance, ::testing::ValuesIn (allFormats),
                          [] (const auto& info) { return formatName (info.param).toStdString(); });

// The layouts a host may ask for: the one output bus mono, stereo or switched off is accepted, anything
// else refused; an accepted layout then plays its notes.
TEST (BusLayouts, OnlyAMonoStereoOrSwitchedOffOutputIsAccepted)
{
    auto plugin = loadBuiltPlugin (Format::vst3);
    ASSERT_NE (plugin, nullptr);

    using Set = juce::AudioChannelSet;
    const struct
    {
        const char* what;
        juce::Array<Set> inputs, outputs;
        bool accepted;
    } layouts[] = {
        { "stereo out", {}, { Set::stereo() }, true },
        { "mono out", {}, { Set::mono() }, true },
        { "output switched off (VST3 lets a host switch any bus off)", {}, { Set::disabled() }, true },
        { "5.1 out", {}, { Set::create5point1() }, false },
        { "quadraphonic out", {}, { Set::quadraphonic() }, false },
        { "7.1 out", {}, { Set::create7point1() }, false },
        { "stereo in, stereo out", { Set::stereo() }, { Set::stereo() }, false },
        { "two stereo outs", {}, { Set::stereo(), Set::stereo() }, false },
    };

    for (const auto& l : layouts)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = l.inputs;
        layout.outputBuses = l.outputs;
        EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), l.accepted) << l.what;
        EXPECT_EQ (plugin->setBusesLayout (layout), l.accepted) << l.what;
        if (l.accepted)
        {
            EXPECT_EQ (plugin->getBusesLayout(), layout) << l.what;
            const auto played = playTransport (*plugin, HostTransport {}, 24000);
            EXPECT_FALSE (played.notes.empty()) << l.what;
            EXPECT_TRUE (played.audioSilent) << l.what;
        }
    }
}

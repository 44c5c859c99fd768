// States and presets saved before the heads had channels of their own hold no channel values: they play on
// channel 1, as they did when they were saved, whatever channels the instance had before.
#include "ProcessorSettings.h"
#include "TemporaryHome.h"
#include "plugin/OrvikProcessor.h"

#include <gtest/gtest.h>

namespace
{
using ov::headParamId;
using ov::paramIds::headChannel;

// `head` counts from 0, while the ids count from 1: index 1 is "h2_ch". The raw value is the
// channel number itself, not the normalised 0 to 1 value.
float channelOf (const OrvikProcessor& p, int head)
{
    return p.getRawParameterValue (headParamId (head, headChannel))->load();
}

// Lists four heads by hand; with a larger numHeads the further entries would read 0, so this has
// to grow along with it.
std::array<float, ov::numHeads> channelsOf (const OrvikProcessor& p)
{
    return { channelOf (p, 0), channelOf (p, 1), channelOf (p, 2), channelOf (p, 3) };
}

// Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper, and the
// calling test runs on, marked as failed.
void setChannels (OrvikProcessor& p, std::array<int, ov::numHeads> channels)
{
    for (int head = 0; head < ov::numHeads; ++head)
        ASSERT_TRUE (ov::test::setParameter (p, headParamId (head, headChannel), (float) channels[(size_t) head]));
}

// The state of a processor as the version before the channels saved it: the same tree without them.
juce::ValueTree savedBeforeTheChannels (OrvikProcessor& p)
{
    // A ValueTree is a handle to shared data, so removing children through `params` changes `tree`
    // as well.
    auto tree = p.buildStateTree();
    auto params = tree.getChildWithName ("PARAMS");
    for (int head = 0; head < ov::numHeads; ++head)
        params.removeChild (params.getChildWithProperty ("id", headParamId (head, headChannel)), nullptr);
    // Removing a child that was not found does nothing, so the count is what shows that all the
    // channel entries were there and are gone.
    EXPECT_EQ (params.getNumChildren(), ov::numFirstParameters);
    return tree;
}

// Wraps the tree in JUCE's binary form of XML, which setStateInformation() is then given as a host
// would give it.
juce::MemoryBlock hostStateOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*tree.createXml(), block);
    return block;
}

const juce::File corpus { ORVIK_FUZZ_CORPUS_DIR };

// JUCE's runtime for the processors' timers, made and taken down with each test.
class OlderStates : public ::testing::Test
{
    // As a fixture member it is built before the test body's processors and destroyed after them.
    juce::ScopedJuceInitialiser_GUI juce;
};
} // namespace

TEST_F (OlderStates, AStateSavedBeforeTheChannelsPlaysOnChannelOne)
{
    OrvikProcessor old;
    old.applyPreset (7);
    // A setting unrelated to channels, checked after the restore to show that the state was really
    // applied and not merely refused or reset.
    ov::test::setParameter (old, "root", 4.0f);
    const auto saved = hostStateOf (savedBeforeTheChannels (old));

    OrvikProcessor restored;
    // Four different channels, none of them 1, so a head that kept its earlier channel would show
    // up below.
    setChannels (restored, { 3, 9, 14, 16 });
    restored.setStateInformation (saved.getData(), (int) saved.getSize());

    EXPECT_EQ (channelsOf (restored), (std::array<float, 4> { 1, 1, 1, 1 }));
    EXPECT_EQ (restored.getRawParameterValue ("root")->load(), 4.0f) << "and the rest of the state as saved";
    EXPECT_EQ (restored.getRawParameterValue ("h2_speed")->load(), old.getRawParameterValue ("h2_speed")->load());
    // Looks into the tree and not just at the live parameter: the next save must carry the channel
    // explicitly.
    EXPECT_EQ (restored.buildStateTree().getChildWithName ("PARAMS").getChildWithProperty ("id", "h3_ch")["value"], juce::var (1.0f))
        << "the state it saves from now on holds the channel";
}

TEST_F (OlderStates, AStateWithChannelsKeepsThemAndOneWithSomeGetsOneForTheOthers)
{
    OrvikProcessor source;
    setChannels (source, { 2, 4, 6, 8 });
    juce::MemoryBlock saved;
    source.getStateInformation (saved);

    OrvikProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (channelsOf (restored), (std::array<float, 4> { 2, 4, 6, 8 }));

    auto partial = source.buildStateTree();
    auto params = partial.getChildWithName ("PARAMS");
    params.removeChild (params.getChildWithProperty ("id", "h2_ch"), nullptr);
    params.removeChild (params.getChildWithProperty ("id", "h4_ch"), nullptr);
    // Moves the instance away from the values restored above, so that each result has one possible
    // origin: 2 and 6 come from the tree, 1 is the fallback for the removed h2_ch and h4_ch, and
    // 12 or 14 would be leftovers.
    setChannels (restored, { 11, 12, 13, 14 });
    restored.applyStateTree (partial);
    EXPECT_EQ (channelsOf (restored), (std::array<float, 4> { 2, 1, 6, 1 }));
}

// Real saves of the version before the channels, from the fuzzers' seeds: a host state and a preset file.
TEST_F (OlderStates, SavesOfTheVersionBeforeTheChannelsLoadOnChannelOne)
{
    ov::test::TemporaryHome home;

    juce::MemoryBlock state;
    ASSERT_TRUE (corpus.getChildFile ("state").getChildFile ("saved").loadFileAsData (state));
    // Built with an explicit size because the binary state contains zero bytes, at which a plain C
    // string would end.
    const std::string bytes (static_cast<const char*> (state.getData()), state.getSize());
    // Finding a per-head parameter first gives the next check its meaning: the seed does hold head
    // settings as readable text, and only the channels are absent. The closing quote in the search
    // ties it to the end of an id.
    ASSERT_NE (bytes.find ("h4_vel"), std::string::npos);
    ASSERT_EQ (bytes.find ("_ch\""), std::string::npos);

    OrvikProcessor host;
    setChannels (host, { 5, 5, 7, 7 });
    host.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (channelsOf (host), (std::array<float, 4> { 1, 1, 1, 1 }));

    const auto preset = corpus.getChildFile ("preset").getChildFile ("saved.orvik");
    // Guards the seed itself: if it were replaced by a newer save with channels, this test would
    // no longer cover the older format.
    ASSERT_FALSE (preset.loadFileAsString().contains ("_ch\""));
    OrvikProcessor user;
    setChannels (user, { 16, 2, 3, 10 });
    ASSERT_TRUE (user.loadUserPreset (preset));
    EXPECT_EQ (channelsOf (user), (std::array<float, 4> { 1, 1, 1, 1 }));
    // 92 is the velocity stored in the seed file, which shows that its values were loaded along
    // with the channel fallback.
    EXPECT_EQ (user.getRawParameterValue ("h1_vel")->load(), 92.0f) << "and the preset's own settings";
}

TEST_F (OlderStates, AUserPresetSavedBeforeTheChannelsPlaysOnChannelOne)
{
    ov::test::TemporaryHome home;
    OrvikProcessor old;
    ASSERT_TRUE (old.saveUserPreset ("Night Walk"));
    const auto file = OrvikProcessor::getPresetsFolder().getChildFile ("Night Walk.orvik");
    auto tree = savedBeforeTheChannels (old);
    // Overwrites the preset just saved, so the file keeps the name and folder that
    // saveUserPreset() chose but holds no channels.
    ASSERT_TRUE (tree.createXml()->writeTo (file));

    OrvikProcessor loading;
    setChannels (loading, { 3, 3, 3, 3 });
    ASSERT_TRUE (loading.loadUserPreset (file));
    EXPECT_EQ (channelsOf (loading), (std::array<float, 4> { 1, 1, 1, 1 }));
}

TEST_F (OlderStates, EveryFactoryProgramPlaysEveryHeadOnChannelOne)
{
    OrvikProcessor processor;
    for (int program = 0; program < 15; ++program)
    {
        // Repeated in each pass, since the program before has left all heads on channel 1 and a
        // program that set nothing would otherwise pass.
        setChannels (processor, { 2, 3, 4, 5 });
        processor.applyPreset (program);
        EXPECT_EQ (channelsOf (processor), (std::array<float, 4> { 1, 1, 1, 1 })) << "program " << program;
    }
}

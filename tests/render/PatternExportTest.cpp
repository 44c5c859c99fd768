// The pattern the panel drags out or exports is the file orvik-render writes for the same state saved as
// a preset file, at the host's last tempo and time signature, for the song chain's bars or 4.
#include "PatternByTheTool.h"
#include "TemporaryHome.h"

#include "render/PatternExport.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
// Leaves the song parameter on exactly when slotBars has entries. Slots past the end of the list
// get 0 bars, so { 5, 0, 7 } leaves only the first and third slot filled. The ASSERT ends this
// helper alone, not the test that called it.
void setSong (OrvikProcessor& processor, const std::vector<int>& slotBars)
{
    auto* song = processor.findParameter (paramIds::song);
    ASSERT_NE (song, nullptr);
    // setValueNotifyingHost takes a normalised value, so 0 and 1 are the two ends of the
    // parameter's range: off and on.
    song->setValueNotifyingHost (slotBars.empty() ? 0.0f : 1.0f);

    // Every slot is set, so that a program's own chain does not count.
    if (! slotBars.empty())
        for (size_t slot = 0; slot < (size_t) numSongSlots; ++slot)
            processor.setSongSlotBars ((int) slot, slot < slotBars.size() ? slotBars[slot] : 0, "test");
}

class PatternExportTest : public ::testing::Test
{
protected:
    juce::MemoryBlock exported (OrvikProcessor& processor)
    {
        const auto out = home.folder().getChildFile ("exported.mid");
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. After a failed export the bytes are still read back and compared.
        EXPECT_TRUE (render::exportPattern (render::patternSourceOf (processor), out));
        return bytesOf (out);
    }

    TemporaryHome home;
};

TEST_F (PatternExportTest, IsByteForByteWhatTheToolWritesForTheSameStateTempoAndSignature)
{
    const struct
    {
        int program;
        std::vector<int> songBars; // empty: SONG off
        HostReport host;
        // With a chain this is the sum of its slots: 2 + 3 + 0 + 1 = 6, and seven slots of 1 plus
        // one of 9 = 16. Without one it is 4.
        int bars;                   // what the tool is asked for
    } cases[] = {
        { 7, {}, { 97.5, 7, 8 }, 4 },
        { 12, {}, { 132.0, 3, 4 }, 4 },
        { 3, { 2, 3, 0, 1 }, { 104.0, 6, 8 }, 6 },
        { 0, { 1, 1, 1, 1, 1, 1, 1, 9 }, { 140.0, 4, 4 }, 16 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("program " + std::to_string (c.program) + ", " + std::to_string (c.bars) + " bars");
        OrvikProcessor live;
        live.applyPreset (c.program);
        // Has to follow applyPreset, since the slots set here are meant to replace whatever chain
        // the program brought.
        setSong (live, c.songBars);
        // Gives the processor a host tempo and signature to remember. The play head is taken away
        // again before this returns, so the export below works from the last reported values.
        playUnderHost (live, c.host);

        const auto fromThePanel = exported (live);
        const auto fromTheTool = renderedByTheTool (live, home.folder(), c.host, c.bars);
        // Two unreadable files would both give empty blocks and compare equal, so a minimum size
        // is asked for first.
        EXPECT_GT (fromThePanel.getSize(), 100u);
        EXPECT_TRUE (fromThePanel == fromTheTool) << fromThePanel.getSize() << " bytes against " << fromTheTool.getSize();
    }
}

TEST_F (PatternExportTest, AHostThatNeverPlayedGives120Bpm4By4AndFourBars)
{
    OrvikProcessor live;
    live.applyPreset (5);

    const auto source = render::patternSourceOf (live);
    EXPECT_EQ (source.bpm, 120.0);
    EXPECT_EQ (source.sigNumerator, 4);
    EXPECT_EQ (source.sigDenominator, 4);
    EXPECT_EQ (source.name, live.getPresetName());

    EXPECT_TRUE (exported (live) == renderedByTheTool (live, home.folder(), { 120.0, 4, 4 }, 4));
}

// Heads on channels of their own: the same file as the tool's, with a track for each channel, named after
// the program and the channel.
TEST_F (PatternExportTest, HeadsOnFourChannelsExportATrackForEach)
{
    OrvikProcessor live;
    live.applyPreset (7);
    for (int head = 0; head < numHeads; ++head)
    {
        auto* channel = live.findParameter (headParamId (head, paramIds::headChannel));
        ASSERT_NE (channel, nullptr);
        channel->setValueNotifyingHost (channel->convertTo0to1 ((float) (4 * head + 1)));
    }
    playUnderHost (live, { 120.0, 4, 4 });

    const auto fromThePanel = exported (live);
    EXPECT_TRUE (fromThePanel == renderedByTheTool (live, home.folder(), { 120.0, 4, 4 }, 4));

    ASSERT_GT (fromThePanel.getSize(), 14u);
    const auto* header = static_cast<const juce::uint8*> (fromThePanel.getData());
    EXPECT_EQ (header[9], 1) << "format 1";
    EXPECT_EQ (header[11], 4) << "four tracks";
    const std::string bytes (static_cast<const char*> (fromThePanel.getData()), fromThePanel.getSize());
    for (const auto* name : { "Pentatonic Rain \xe2\x80\x93 Ch 1", "Pentatonic Rain \xe2\x80\x93 Ch 5",
                              "Pentatonic Rain \xe2\x80\x93 Ch 9", "Pentatonic Rain \xe2\x80\x93 Ch 13" })
        EXPECT_NE (bytes.find (name), std::string::npos) << name;
}

TEST_F (PatternExportTest, LengthFollowsTheSongChainOnlyWhileSongIsOn)
{
    OrvikProcessor live;
    setSong (live, { 5, 0, 7 });
    // 5 + 0 + 7 = 12: an empty slot in the middle adds nothing and does not end the chain.
    EXPECT_EQ (render::patternOptions (render::patternSourceOf (live), live).bars, 12.0);

    // Only the switch changes; the slots still hold 5 and 7 bars, which must no longer count.
    live.findParameter (paramIds::song)->setValueNotifyingHost (0.0f);
    EXPECT_EQ (render::patternOptions (render::patternSourceOf (live), live).bars, 4.0);

    // SONG on with every slot empty plays no chain: four bars.
    setSong (live, { 0, 0, 0, 0, 0, 0, 0, 0 });
    EXPECT_EQ (render::patternOptions (render::patternSourceOf (live), live).bars, 4.0);
}

TEST_F (PatternExportTest, ASignatureAFileCannotStateFallsBackTo4By4)
{
    const struct
    {
        HostReport host;
        // What the options should hold. A MIDI file stores the denominator as a power of two and
        // the numerator in one byte, and when either does not fit both are replaced: 5/3 becomes
        // 4/4, not 5/4. The tempo stays at 110 throughout.
        int numerator, denominator;
    } cases[] = {
        { { 110.0, 5, 8 }, 5, 8 },
        { { 110.0, 5, 3 }, 4, 4 },     // not a power of two
        { { 110.0, 300, 4 }, 4, 4 },   // more than a byte holds
        { { 110.0, 12, 16 }, 12, 16 },
    };

    for (const auto& c : cases)
    {
        OrvikProcessor live;
        playUnderHost (live, c.host);
        const auto options = render::patternOptions (render::patternSourceOf (live), live);
        EXPECT_EQ (options.bpm, 110.0);
        EXPECT_EQ (options.sigNumerator, c.numerator) << c.host.numerator << "/" << c.host.denominator;
        EXPECT_EQ (options.sigDenominator, c.denominator) << c.host.numerator << "/" << c.host.denominator;
    }
}

TEST_F (PatternExportTest, AFileThatCannotBeWrittenIsRefusedAndNothingIsLeft)
{
    OrvikProcessor live;
    const auto blocker = home.folder().getChildFile ("a-file");
    ASSERT_TRUE (blocker.replaceWithText ("x"));

    // The target's parent is a regular file, so no file can be created below it, whatever rights
    // the process has.
    EXPECT_FALSE (render::exportPattern (render::patternSourceOf (live), blocker.getChildFile ("Orvik.mid")));
    // The one entry is the blocker itself; a partial or temporary file beside it would make the
    // count 2.
    EXPECT_EQ (home.folder().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}
} // namespace
} // namespace ov::test

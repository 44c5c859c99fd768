// The MIDI file orvik-render writes: track name, time signature, no note of zero length, and a track for
// each MIDI channel the heads play on.
#include "RenderToolRun.h"
#include "SmfTrackReader.h"
#include "plugin/OrvikProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace
{
using ov::test::SmfEvent;

// Runs the tool with --out added to the arguments and reads the resulting file back. The arguments
// are taken by value so that the caller's list stays as it was and can be used for further
// renders.
ov::test::SmfFile renderWholeFile (const ov::test::TempFolder& temp, juce::StringArray args)
{
    const auto out = temp.dir.getChildFile ("render.mid");
    // Tests render several times into one folder under this one name; without the deletion, a run
    // that wrote nothing would be judged by the file of the run before.
    out.deleteFile();
    args.addArray ({ "--out", out.getFullPathName() });
    // Standard error is captured too, so a refused command shows its message in the failure text.
    const auto result = ov::test::runRender (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
    EXPECT_EQ (result.exitCode, 0) << result.output;
    return ov::test::readMidiFile (out);
}

std::vector<SmfEvent> renderFile (const ov::test::TempFolder& temp, juce::StringArray args)
{
    const auto file = renderWholeFile (temp, std::move (args));
    // For tests that expect a single track. A file without tracks gives an empty list, so callers
    // check for that before they use front().
    return file.tracks.empty() ? std::vector<SmfEvent> {} : file.tracks.front();
}

std::vector<juce::uint8> bytesOf (const juce::String& text)
{
    // The length is counted in bytes and not in characters: the dash in the track names is one
    // character but three bytes, e2 80 93.
    return { text.toRawUTF8(), text.toRawUTF8() + text.getNumBytesAsUTF8() };
}

// Finds the first meta event of a type, or returns nullptr. The pointer leads into the caller's
// vector, so that vector must outlive it.
const SmfEvent* firstMeta (const std::vector<SmfEvent>& events, juce::uint8 type)
{
    for (const auto& e : events)
        if (e.bytes.size() >= 2 && e.bytes[0] == 0xff && e.bytes[1] == type)
            return &e;
    return nullptr;
}

// The mask drops the channel from the status byte. A note-on with velocity 0 means note-off in
// MIDI, so it is excluded here and accepted by isOff.
bool isOn (const std::vector<juce::uint8>& b) { return b.size() == 3 && (b[0] & 0xf0) == 0x90 && b[2] > 0; }
bool isOff (const std::vector<juce::uint8>& b) { return b.size() == 3 && ((b[0] & 0xf0) == 0x80 || ((b[0] & 0xf0) == 0x90 && b[2] == 0)); }

// In the default program heads A and D meet on one pitch now and then (first at sample 132000, pitch 53).
const juce::StringArray meetingHeads { "--program", "0", "--bars", "8" };
} // namespace

TEST (RenderToolMidiFile, TheTrackIsNamedAfterTheProgramOrPreset)
{
    ov::test::TempFolder temp;
    const auto preset = temp.dir.getChildFile ("Night Walk.orvik");
    OrvikProcessor source;
    ASSERT_TRUE (source.buildStateTree().createXml()->writeTo (preset));

    // The third case gives a program and a preset together: the preset's file name must win over
    // program 5.
    const std::pair<juce::StringArray, const char*> cases[] = {
        { { "--program", "7" }, "Orvik \xe2\x80\x93 Pentatonic Rain" },
        { {}, "Orvik \xe2\x80\x93 Orvik" },
        { { "--program", "5", "--preset", preset.getFullPathName() }, "Orvik \xe2\x80\x93 Night Walk" },
    };
    for (const auto& [args, name] : cases)
    {
        const auto track = renderFile (temp, args);
        ASSERT_FALSE (track.empty());
        // The name has to be the very first event of the track, at tick 0, not merely somewhere in
        // it.
        EXPECT_EQ (track.front().tick, 0);
        // Expected bytes are the meta marker, the type and the text. The length that a file stores
        // between type and text is not among the bytes the reader returns.
        auto expected = std::vector<juce::uint8> { 0xff, 0x03 };
        const auto text = bytesOf (juce::String::fromUTF8 (name));
        expected.insert (expected.end(), text.begin(), text.end());
        EXPECT_EQ (track.front().bytes, expected) << name;
    }
}

TEST (RenderToolMidiFile, TheTimeSignatureIsTheStandardMetaEvent)
{
    ov::test::TempFolder temp;
    // After the type come the numerator, the denominator as a power of two, the MIDI clocks per
    // metronome click and the 32nd notes per quarter. So 7/8 is 7, 3 since 2 to the 3rd is 8, and
    // 5/16 is 5, 4.
    const std::pair<const char*, std::vector<juce::uint8>> cases[] = {
        { "4/4", { 0xff, 0x58, 4, 2, 24, 8 } }, { "3/4", { 0xff, 0x58, 3, 2, 24, 8 } },
        { "7/8", { 0xff, 0x58, 7, 3, 24, 8 } }, { "6/8", { 0xff, 0x58, 6, 3, 24, 8 } },
        { "5/16", { 0xff, 0x58, 5, 4, 24, 8 } }, { "2/2", { 0xff, 0x58, 2, 1, 24, 8 } },
    };
    for (const auto& [signature, bytes] : cases)
    {
        const auto track = renderFile (temp, { "--sig", signature, "--bars", "1" });
        const auto* meta = firstMeta (track, 0x58);
        ASSERT_NE (meta, nullptr) << signature;
        EXPECT_EQ (meta->tick, 0);
        EXPECT_EQ (meta->bytes, bytes) << signature;
    }
}

TEST (RenderToolMidiFile, ASignatureAFileCannotStateStillRendersEvents)
{
    // A denominator of 3 is no power of two, so the meta event cannot hold it. Without --out no
    // file is needed, and the render must go through.
    const auto result = ov::test::runRender ({ "--sig", "4/3", "--bars", "1", "--events" }, juce::ChildProcess::wantStdOut);
    EXPECT_EQ (result.exitCode, 0);
    // Status 144 is 0x90, a note-on on channel 1, here at sample 0.
    EXPECT_TRUE (result.output.startsWith ("0 144 "));
}

TEST (RenderToolMidiFile, LiveOutputRetriggersAndTheFileLeavesTheEmptyCopyOut)
{
    // Live: where both heads start one pitch, note-on, note-off, note-on on one sample.
    const auto live = ov::test::render (meetingHeads);
    const auto secondStarts = ov::test::retriggeredStarts (live);
    const auto liveNotes = std::count_if (live.begin(), live.end(), [] (const auto& e) { return e.status == 0x90; });
    // Without at least one retrigger the rest of the test would prove nothing.
    ASSERT_FALSE (secondStarts.empty());
    const auto retriggers = (int) secondStarts.size();

    // --events prints exactly that.
    auto withEvents = meetingHeads;
    withEvents.add ("--events");
    // The same arguments run once in this process and once as the program, so the printed text is
    // checked against events obtained without it.
    const auto printed = ov::test::runRender (withEvents, juce::ChildProcess::wantStdOut);
    juce::String expected;
    for (const auto& e : live)
        expected << juce::String (e.sample) << ' ' << (int) e.status << ' ' << (int) e.data1 << ' ' << (int) e.data2 << '\n';
    EXPECT_EQ (printed.output, expected);

    // The file: each pitch alternates on and off, never on and off on one tick, one note per retrigger fewer.
    ov::test::TempFolder temp;
    const auto track = renderFile (temp, meetingHeads);
    // For each pitch, the tick at which its sounding note began, or -1 while it is silent. Pitch
    // alone is enough as an index because the heads share one channel here.
    std::array<juce::int64, 128> openSince;
    openSince.fill (-1);
    long fileNotes = 0;
    for (const auto& e : track)
    {
        if (isOn (e.bytes))
        {
            EXPECT_EQ (openSince[e.bytes[1]], -1) << "note " << (int) e.bytes[1] << " started again at tick " << e.tick;
            openSince[e.bytes[1]] = e.tick;
            ++fileNotes;
        }
        else if (isOff (e.bytes))
        {
            ASSERT_GE (openSince[e.bytes[1]], 0) << "note " << (int) e.bytes[1] << " ended unstarted at tick " << e.tick;
            // Strictly greater: a note that ends on its starting tick is the empty copy that must
            // not reach the file.
            EXPECT_GT (e.tick, openSince[e.bytes[1]]) << "zero-length note " << (int) e.bytes[1] << " at tick " << e.tick;
            openSince[e.bytes[1]] = -1;
        }
    }
    // Each retrigger is two note-ons in the live output but one note in the file.
    EXPECT_EQ (fileNotes, liveNotes - retriggers);

    // What is left on those ticks is the second start, with its velocity (120 bpm, 48 kHz: 25 samples a tick).
    for (const auto& start : secondStarts)
    {
        const std::vector<juce::uint8> kept { 0x90, start.data1, start.data2 };
        // A quarter at 120 bpm is 24000 samples, and divided by 960 ticks that makes 25. The
        // meeting at sample 132000 therefore lands on tick 5280.
        const auto tick = std::llround ((double) start.sample / 25.0);
        // The first count ignores velocity and the second compares all three bytes. Together they
        // show that one start is left on the tick and that it is the second one, not the first
        // with its own velocity.
        const auto starts = std::count_if (track.begin(), track.end(), [&] (const SmfEvent& e)
                                           { return e.tick == tick && isOn (e.bytes) && e.bytes[1] == start.data1; });
        const auto keptStarts = std::count_if (track.begin(), track.end(), [&] (const SmfEvent& e)
                                               { return e.tick == tick && e.bytes == kept; });
        EXPECT_EQ (starts, 1) << "note " << (int) start.data1 << " at sample " << start.sample;
        EXPECT_EQ (keptStarts, 1) << "note " << (int) start.data1 << " at sample " << start.sample;
    }
}

namespace
{
// A file's note messages (and any other channel message) with their ticks, the channel moved to `channel`.
std::vector<SmfEvent> channelMessagesOf (const ov::test::SmfTrack& track, int channel = 0)
{
    std::vector<SmfEvent> messages;
    // Copied on purpose: the channel is rewritten below, and the caller's track must stay
    // unchanged.
    for (auto e : track)
    {
        // A first byte of 0xff marks a meta event such as name, tempo or end of track; these have
        // no channel and are left out.
        if (e.bytes.empty() || e.bytes[0] == 0xff)
            continue;
        // Channels 1 to 16 are stored as 0 to 15 in the low half of the status byte, so 0x90 moved
        // to channel 7 becomes 0x96. With channel 0 the messages keep the channel they have.
        if (channel > 0)
            e.bytes[0] = (juce::uint8) ((e.bytes[0] & 0xf0) | (channel - 1));
        messages.push_back (e);
    }
    return messages;
}

std::set<int> channelsIn (const ov::test::SmfTrack& track)
{
    std::set<int> channels;
    // Reads the channels back as 1 to 16, from channel messages alone, since the low half of a
    // meta event's 0xff would look like channel 16.
    for (const auto& e : channelMessagesOf (track))
        channels.insert ((e.bytes[0] & 0x0f) + 1);
    return channels;
}

juce::StringArray withChannels (juce::StringArray args, std::array<int, 4> channels)
{
    // Index 0 sets h1_ch, index 3 sets h4_ch. The settings go behind the given arguments, in a
    // copy of them.
    for (int head = 0; head < 4; ++head)
        args.addArray ({ "--set", "h" + juce::String (head + 1) + "_ch=" + juce::String (channels[(size_t) head]) });
    return args;
}

bool holdsMeta (const ov::test::SmfTrack& track, juce::uint8 type)
{
    return firstMeta (track, type) != nullptr;
}

std::vector<juce::uint8> nameMeta (const char* utf8)
{
    auto bytes = std::vector<juce::uint8> { 0xff, 0x03 };
    const auto text = bytesOf (juce::String::fromUTF8 (utf8));
    bytes.insert (bytes.end(), text.begin(), text.end());
    return bytes;
}
} // namespace

// Heads on channels 1 to 4: a type-1 file with a track for each channel, named after it, each holding
// exactly what its head plays alone on channel 1 (in a file of its own), moved to its channel.
TEST (RenderToolMidiFile, HeadsOnSeveralChannelsGetATrackEach)
{
    ov::test::TempFolder temp;
    const juce::StringArray program { "--program", "0", "--bars", "4" };
    const auto file = renderWholeFile (temp, withChannels (program, { 1, 2, 3, 4 }));

    EXPECT_EQ (file.format, 1);
    // The number of tracks stated in the file's header and the number actually read are checked
    // separately, as either could be wrong alone.
    ASSERT_EQ (file.declaredTracks, 4);
    ASSERT_EQ (file.tracks.size(), 4u);

    // Stays -1 until the first track has been measured; each later track is compared with the one
    // before it.
    juce::int64 end = -1;
    for (int head = 0; head < 4; ++head)
    {
        const auto& track = file.tracks[(size_t) head];
        const auto channel = head + 1;
        SCOPED_TRACE ("track " + std::to_string (channel));
        ASSERT_FALSE (track.empty());
        EXPECT_EQ (track.front().tick, 0);
        EXPECT_EQ (track.front().bytes, nameMeta (("Orvik \xe2\x80\x93 Orvik \xe2\x80\x93 Ch " + std::to_string (channel)).c_str()));
        EXPECT_EQ (holdsMeta (track, 0x51), head == 0) << "the tempo and the time signature in the first track only";
        EXPECT_EQ (holdsMeta (track, 0x58), head == 0);
        EXPECT_EQ (channelsIn (track), (std::set<int> { channel }));

        // The end-of-track event must come last, because its tick is what gives the track's
        // length.
        ASSERT_EQ (track.back().bytes, (std::vector<juce::uint8> { 0xff, 0x2f }));
        EXPECT_TRUE (end < 0 || track.back().tick == end) << "every track is as long as the pattern";
        end = track.back().tick;

        // Switches the other three heads off and leaves this one on its default channel, so its
        // notes come out in a file with one track.
        auto alone = program;
        for (int other = 0; other < 4; ++other)
            if (other != head)
                alone.addArray ({ "--set", "h" + juce::String (other + 1) + "_on=0" });
        const auto aloneFile = renderWholeFile (temp, alone);
        ASSERT_EQ (aloneFile.tracks.size(), 1u);
        // Heads A and D meet on pitch 53 at tick 5280, well inside these four bars of 15360 ticks.
        // On separate channels both notes must stay, and the comparison with each head's own file
        // would show a dropped one.
        const auto expected = channelMessagesOf (aloneFile.tracks.front(), channel);
        // Guards against two nearly empty lists that agree by chance.
        ASSERT_GT (expected.size(), 10u);
        const auto heard = channelMessagesOf (track);
        ASSERT_EQ (heard.size(), expected.size());
        for (size_t i = 0; i < heard.size(); ++i)
        {
            EXPECT_EQ (heard[i].tick, expected[i].tick) << "message " << i;
            EXPECT_EQ (heard[i].bytes, expected[i].bytes) << "message " << i;
        }
    }
}

// All heads on one channel, whichever: the one track a file has always had, on that channel.
TEST (RenderToolMidiFile, HeadsAllOnOneChannelGiveTheOneTrackFileOnThatChannel)
{
    ov::test::TempFolder temp;
    const juce::StringArray program { "--program", "0", "--bars", "8" };
    // The reference is rendered without any channel setting, then moved to each channel for the
    // comparison.
    const auto onOne = renderWholeFile (temp, program);
    ASSERT_EQ (onOne.tracks.size(), 1u);

    // Both ends of the channel range and one value between them. Eight bars include the places
    // where two heads meet on a pitch, so the removal of empty copies is covered on each of these
    // channels.
    for (const int channel : { 1, 7, 16 })
    {
        const auto file = renderWholeFile (temp, withChannels (program, { channel, channel, channel, channel }));
        ASSERT_EQ (file.tracks.size(), 1u) << channel;
        EXPECT_EQ (file.declaredTracks, 1);
        const auto& track = file.tracks.front();
        // With a single track, the name carries no channel suffix.
        EXPECT_EQ (track.front().bytes, nameMeta ("Orvik \xe2\x80\x93 Orvik")) << channel;
        EXPECT_TRUE (holdsMeta (track, 0x51));

        const auto expected = channelMessagesOf (onOne.tracks.front(), channel);
        const auto heard = channelMessagesOf (track);
        ASSERT_EQ (heard.size(), expected.size()) << channel;
        for (size_t i = 0; i < heard.size(); ++i)
            EXPECT_TRUE (heard[i].tick == expected[i].tick && heard[i].bytes == expected[i].bytes) << channel << ", message " << i;
    }
}

// Only the channels that carry notes get a track: a head that never plays leaves its channel out.
TEST (RenderToolMidiFile, AChannelWithoutNotesGetsNoTrack)
{
    ov::test::TempFolder temp;
    // Heads A and D share channel 1, B has 9 and C has 12. With C's chance at 0, channel 12 stays
    // silent, so two tracks are left, in rising order of channel.
    auto args = withChannels ({ "--program", "0", "--bars", "4" }, { 1, 9, 12, 1 });
    args.addArray ({ "--set", "h3_chance=0" });
    const auto file = renderWholeFile (temp, args);
    ASSERT_EQ (file.tracks.size(), 2u);
    EXPECT_EQ (file.tracks[0].front().bytes, nameMeta ("Orvik \xe2\x80\x93 Orvik \xe2\x80\x93 Ch 1"));
    EXPECT_EQ (file.tracks[1].front().bytes, nameMeta ("Orvik \xe2\x80\x93 Orvik \xe2\x80\x93 Ch 9"));
    EXPECT_EQ (channelsIn (file.tracks[0]), (std::set<int> { 1 }));
    EXPECT_EQ (channelsIn (file.tracks[1]), (std::set<int> { 9 }));
}

// --events prints each message's status byte, channel and all.
TEST (RenderToolMidiFile, EventsShowTheChannelInTheStatusByte)
{
    const auto printed = ov::test::runRender (withChannels ({ "--bars", "1", "--events" }, { 3, 16, 3, 16 }),
                                              juce::ChildProcess::wantStdOut);
    EXPECT_EQ (printed.exitCode, 0);
    std::set<int> statuses;
    // Trimmed first, because an empty last line has no second field and would add status 0 to the
    // set.
    for (const auto& line : juce::StringArray::fromLines (printed.output.trim()))
        statuses.insert (juce::StringArray::fromTokens (line, " ", "")[1].getIntValue());
    // Note-off and note-on for channel 3 are 0x82 and 0x92, for channel 16 they are 0x8f and 0x9f.
    // Equality demands that all four occur and that no other status does.
    EXPECT_EQ (statuses, (std::set<int> { 0x82, 0x8f, 0x92, 0x9f }));
}

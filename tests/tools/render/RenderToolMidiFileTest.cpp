// The MIDI file orvik-render writes: track name, time signature, and no note of zero length.
#include "RenderToolRun.h"
#include "SmfTrackReader.h"
#include "plugin/OrvikProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
using ov::test::SmfEvent;

// Takes args by value, so adding --out leaves the caller's list as it was. The exit code is
// checked with EXPECT because ASSERT needs a function returning void; if no file was written,
// readFirstTrack returns an empty list.
std::vector<SmfEvent> renderFile (const ov::test::TempFolder& temp, juce::StringArray args)
{
    const auto out = temp.dir.getChildFile ("render.mid");
    // Callers run several cases in one folder under this one name. Without the delete, a run that
    // wrote nothing would leave the previous case's file to be read as its own.
    out.deleteFile();
    args.addArray ({ "--out", out.getFullPathName() });
    const auto result = ov::test::runRender (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
    EXPECT_EQ (result.exitCode, 0) << result.output;
    return ov::test::readFirstTrack (out);
}

std::vector<juce::uint8> bytesOf (const juce::String& text)
{
    return { text.toRawUTF8(), text.toRawUTF8() + text.getNumBytesAsUTF8() };
}

// The result points into events, so the vector must outlive it. It is null when no meta event has
// this type. Byte 1 is the type, and the data follows at once because SmfEvent leaves out the
// length.
const SmfEvent* firstMeta (const std::vector<SmfEvent>& events, juce::uint8 type)
{
    for (const auto& e : events)
        if (e.bytes.size() >= 2 && e.bytes[0] == 0xff && e.bytes[1] == type)
            return &e;
    return nullptr;
}

// A note-on with velocity 0 is a note-off in MIDI, so it counts in isOff and not here. A meta
// event with one data byte also has three bytes, but 0xff masks to 0xf0 and matches neither.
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

    // The last case gives both a program and a preset, and the preset's file name, without its
    // extension, must win.
    const std::pair<juce::StringArray, const char*> cases[] = {
        { { "--program", "7" }, "Orvik \xe2\x80\x93 Pentatonic Rain" },
        { {}, "Orvik \xe2\x80\x93 Orvik" },
        { { "--program", "5", "--preset", preset.getFullPathName() }, "Orvik \xe2\x80\x93 Night Walk" },
    };
    for (const auto& [args, name] : cases)
    {
        const auto track = renderFile (temp, args);
        ASSERT_FALSE (track.empty());
        EXPECT_EQ (track.front().tick, 0);
        auto expected = std::vector<juce::uint8> { 0xff, 0x03 };
        const auto text = bytesOf (juce::String::fromUTF8 (name));
        expected.insert (expected.end(), text.begin(), text.end());
        EXPECT_EQ (track.front().bytes, expected) << name;
    }
}

TEST (RenderToolMidiFile, TheTimeSignatureIsTheStandardMetaEvent)
{
    ov::test::TempFolder temp;
    // After the type come the numerator and the denominator as a power of two: 7/8 gives 7 and 3,
    // since 8 is 2 to the 3rd, and 5/16 gives 5 and 4. The last two bytes stay 24 and 8, in 6/8 as
    // well.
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
    // 3 is no power of two, so a file could not state it; without --out the run must still
    // succeed. 144 is 0x90, a note-on on channel 1, here at sample 0.
    const auto result = ov::test::runRender ({ "--sig", "4/3", "--bars", "1", "--events" }, juce::ChildProcess::wantStdOut);
    EXPECT_EQ (result.exitCode, 0);
    EXPECT_TRUE (result.output.startsWith ("0 144 "));
}

TEST (RenderToolMidiFile, LiveOutputRetriggersAndTheFileLeavesTheEmptyCopyOut)
{
    // Live: where both heads start one pitch, note-on, note-off, note-on on one sample.
    const auto live = ov::test::render (meetingHeads);
    const auto secondStarts = ov::test::retriggeredStarts (live);
    const auto liveNotes = std::count_if (live.begin(), live.end(), [] (const auto& e) { return e.status == 0x90; });
    ASSERT_FALSE (secondStarts.empty());
    const auto retriggers = (int) secondStarts.size();

    // --events prints exactly that.
    auto withEvents = meetingHeads;
    withEvents.add ("--events");
    const auto printed = ov::test::runRender (withEvents, juce::ChildProcess::wantStdOut);
    juce::String expected;
    for (const auto& e : live)
        expected << juce::String (e.sample) << ' ' << (int) e.status << ' ' << (int) e.data1 << ' ' << (int) e.data2 << '\n';
    EXPECT_EQ (printed.output, expected);

    // The file: each pitch alternates on and off, never on and off on one tick, one note per retrigger fewer.
    ov::test::TempFolder temp;
    const auto track = renderFile (temp, meetingHeads);
    // Start tick of the sounding note for each pitch; -1 means none, which no tick can equal
    // because ticks count up from 0.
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
            // Stops the test here, since with -1 stored the length check below would pass for any
            // tick.
            ASSERT_GE (openSince[e.bytes[1]], 0) << "note " << (int) e.bytes[1] << " ended unstarted at tick " << e.tick;
            EXPECT_GT (e.tick, openSince[e.bytes[1]]) << "zero-length note " << (int) e.bytes[1] << " at tick " << e.tick;
            openSince[e.bytes[1]] = -1;
        }
    }
    EXPECT_EQ (fileNotes, liveNotes - retriggers);

    // What is left on those ticks is the second start, with its velocity (120 bpm, 48 kHz: 25 samples a tick).
    for (const auto& start : secondStarts)
    {
        const std::vector<juce::uint8> kept { 0x90, start.data1, start.data2 };
        // A quarter lasts 24000 samples and 960 ticks, hence 25. Sample 132000 becomes tick 5280.
        const auto tick = std::llround ((double) start.sample / 25.0);
        const auto starts = std::count_if (track.begin(), track.end(), [&] (const SmfEvent& e)
                                           { return e.tick == tick && isOn (e.bytes) && e.bytes[1] == start.data1; });
        // The count above accepts any velocity, while this one compares all three bytes. Both
        // being 1 proves that a single start is left on the tick and that it carries the second
        // start's velocity.
        const auto keptStarts = std::count_if (track.begin(), track.end(), [&] (const SmfEvent& e)
                                               { return e.tick == tick && e.bytes == kept; });
        EXPECT_EQ (starts, 1) << "note " << (int) start.data1 << " at sample " << start.sample;
        EXPECT_EQ (keptStarts, 1) << "note " << (int) start.data1 << " at sample " << start.sample;
    }
}

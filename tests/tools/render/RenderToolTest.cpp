// orvik-render: its command-line contract, the transport it simulates and the MIDI file it writes.
#include "render/MidiFileExport.h"
#include "render/RenderOptions.h"
#include "render/RenderSession.h"
#include "RenderToolRun.h"
#include "plugin/OrvikProcessor.h"

#include <gtest/gtest.h>

using ov::test::render;
using ov::test::runRender;
using ov::test::TempFolder;

TEST (RenderTool, BadInputGetsOneLineOnStderrExitTwoAndNoFile)
{
    TempFolder temp;
    // One path serves all the cases, so a file written by any of them also fails the cases after
    // it.
    const auto out = temp.dir.getChildFile ("out.mid").getFullPathName();
    const auto notXml = temp.dir.getChildFile ("broken.orvik");
    // Two kinds of bad preset: this text is not well-formed XML, while the next file parses but
    // has a different root element.
    notXml.replaceWithText ("<ORVIK><unclosed");
    const auto otherRoot = temp.dir.getChildFile ("other.orvik");
    otherRoot.replaceWithText ("<?xml version=\"1.0\"?>\n<PARAMS/>");

    // Many values sit just past a limit: channels 0 and 17 around 1..16, note 128 above 127, a
    // loop of no length and one that runs backwards. "Pentatonic" is only part of a program's name
    // and must not match. The two list options show that a listing does not excuse a bad option
    // beside it.
    const juce::StringArray cases[] = {
        { "--nonsense" },
        { "--bpm" },
        { "--bpm", "fast" },
        { "--bpm", "0" },
        { "--bpm", "-120" },
        { "--bars", "0" },
        { "--beats", "-1" },
        { "--block", "0" },
        { "--block", "12.5" },
        { "--sample-rate", "0" },
        { "--sig", "4/0" },
        { "--sig", "0/4" },
        { "--sig", "four" },
        { "--loop", "4:4" },
        { "--loop", "8:2" },
        { "--loop", "2" },
        { "--program", "15" },
        { "--program", "x" },
        { "--program", "" },
        { "--program", "Pentatonic" },
        { "--program", "Pentatonic Rain 2" },
        { "--program", "-1" },
        { "--sig", "4/3" }, // every case runs with --out, and a file states the denominator as a power of two
        { "--sig", "5/12" },
        { "--list-programs", "--bpm", "0" },
        { "--list-params", "--nonsense" },
        { "--set", "nosuch=1" },
        { "--set", "gate" },
        { "--set", "gate=loud" },
        { "--set", "h1_vel=400" },
        { "--set", "h2_ch=0" },
        { "--set", "h4_ch=17" },
        { "--note-in", "100" },
        { "--note-in", "100:128" },
        { "--note-in", "-1:60" },
        { "--ppq-resolution", "0" },
        { "--ppq-resolution", "1920.5" },
        { "--ppq-resolution", "-960" },
        { "--ppq-resolution" },
        { "--preroll", "-1" },
        { "--preroll", "lots" },
        { "--preroll", "1e99" },
        { "--preset", temp.dir.getChildFile ("missing.orvik").getFullPathName() },
        { "--preset", notXml.getFullPathName() },
        { "--preset", otherRoot.getFullPathName() },
    };

    for (const auto& args : cases)
    {
        // As --out goes behind each case, an option listed without its value is followed by --out
        // and not by the end of the command line.
        auto withOut = args;
        withOut.addArray ({ "--out", out });
        const auto result = runRender (withOut, juce::ChildProcess::wantStdErr);
        const auto joined = args.joinIntoString (" ");
        // runRender reports -1 when the program cannot be started, so a missing executable fails
        // here and does not pass as a refusal.
        EXPECT_EQ (result.exitCode, 2) << joined;
        // The final newline is trimmed before counting, so one line means one message, without
        // usage text after it.
        EXPECT_EQ (juce::StringArray::fromLines (result.output.trimEnd()).size(), 1) << joined << ": " << result.output;
        EXPECT_TRUE (result.output.startsWith ("orvik-render: ")) << joined;
        EXPECT_FALSE (juce::File (out).exists()) << joined;
    }
}

TEST (RenderTool, EventsArePrintedAsFourDecimalNumbersPerLine)
{
    const auto result = runRender ({ "--beats", "1", "--events" }, juce::ChildProcess::wantStdOut);
    ASSERT_EQ (result.exitCode, 0);
    const auto lines = juce::StringArray::fromLines (result.output.trimEnd());
    ASSERT_GT (lines.size(), 4);
    // A note-on for channel 1 (144 is 0x90) at sample 0, with pitch 60 and velocity 100.
    EXPECT_EQ (lines[0], "0 144 60 100");
    for (const auto& line : lines)
    {
        juce::StringArray fields;
        fields.addTokens (line, " ", "");
        EXPECT_EQ (fields.size(), 4) << line;
        // Rules out minus signs, decimal points and tabs, which a count of fields would let
        // through.
        EXPECT_TRUE (line.containsOnly ("0123456789 ")) << line;
    }
}

TEST (RenderTool, LengthIsRoundedFromQuartersAndTheStopBlockEndsEveryNote)
{
    // 3 bars of 7/8 at 100 bpm and 44.1 kHz: 10.5 quarters = 277830 samples.
    const auto events = render ({ "--sig", "7/8", "--bars", "3", "--bpm", "100", "--sample-rate", "44100", "--block", "1000" });
    ASSERT_FALSE (events.empty());

    // Counts the open notes of each pitch: a note-on adds one, any other event takes one away. A
    // final value above 0 is a hanging note, and one below 0 is a note-off too many.
    std::array<int, 128> open {};
    for (const auto& e : events)
    {
        // The block that stops the transport comes after the end and may still carry note-offs, so
        // events are allowed up to one block of 1000 samples beyond the length.
        EXPECT_LT (e.sample, 277830 + 1000);
        open[e.data1] += e.status == 0x90 ? 1 : -1;
    }
    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (open[(size_t) n], 0) << "note " << n;
}

TEST (RenderTool, AHostLoopReplaysTheSamePattern)
{
    // Four quarters looped twice: the second pass repeats the first, shifted by 4 quarters of samples.
    const auto events = render ({ "--program", "7", "--beats", "8", "--loop", "0:4", "--block", "300" });
    // Four quarters at 120 bpm and 48 kHz are 4 times 24000 samples. Blocks of 300 fit into that
    // exactly 320 times, so the jump back falls on a block boundary.
    const juce::int64 pass = 96000;
    std::vector<std::tuple<juce::int64, int, int>> first, second;
    for (const auto& e : events)
    {
        if (e.status != 0x90)
            continue;
        // Sorts the note-ons by pass and makes those of the second relative to its own start, so
        // the two lists can be compared directly. Anything from sample 192000 on belongs to
        // neither pass.
        if (e.sample < pass)
            first.emplace_back (e.sample, e.data1, e.data2);
        else if (e.sample < 2 * pass)
            second.emplace_back (e.sample - pass, e.data1, e.data2);
    }
    // Two empty lists would be equal as well, so the first pass must hold notes.
    ASSERT_FALSE (first.empty());
    EXPECT_EQ (first, second);
}

TEST (RenderTool, BlockSizeDoesNotChangeTheNotes)
{
    const auto small = render ({ "--program", "9", "--bars", "2", "--block", "64" });
    const auto large = render ({ "--program", "9", "--bars", "2", "--block", "4096" });
    // Keeps the start and pitch of each note-on before sample 192000, which is two bars of 4/4.
    // Blocks of 4096 do not divide that length: the 47th ends at 192512, while blocks of 64 end
    // exactly on it, so the tail is cut off for both.
    auto noteOns = [] (const std::vector<ov::render::RenderedEvent>& events)
    {
        std::vector<std::pair<juce::int64, int>> ons;
        for (const auto& e : events)
            if (e.status == 0x90 && e.sample < 192000)
                ons.emplace_back (e.sample, e.data1);
        return ons;
    };
    EXPECT_EQ (noteOns (small), noteOns (large));
}

TEST (RenderTool, NotesInShiftTheSequenceWithKeys)
{
    // Both renders switch keys on, which leaves the incoming note as the one difference between
    // them.
    const auto plain = render ({ "--beats", "2", "--set", "keys=1" });
    const auto shifted = render ({ "--beats", "2", "--set", "keys=1", "--note-in", "0:64" });
    ASSERT_FALSE (plain.empty());
    // Two scale steps up from 60 are three semitones, hence 63. A plain transposition by the
    // distance from 60 to 64 would give 64.
    EXPECT_EQ (shifted.front().data1, 63); // E3 = +2 steps: degree 7 of C Dorian moves from C3 to D#3
    EXPECT_EQ (plain.front().data1, 60);
}

TEST (RenderTool, MidiFileHasTempoSignatureAndNotesAt960Ticks)
{
    TempFolder temp;
    const auto out = temp.dir.getChildFile ("program3.mid");
    const auto result = runRender ({ "--program", "3", "--bpm", "90", "--sig", "3/4", "--bars", "2", "--out", out.getFullPathName() },
                                   juce::ChildProcess::wantStdOut);
    ASSERT_EQ (result.exitCode, 0);
    EXPECT_TRUE (result.output.contains (out.getFullPathName()));

    juce::FileInputStream in (out);
    juce::MidiFile midi;
    ASSERT_TRUE (midi.readFrom (in));
    // A positive time format is the number of ticks in a quarter note.
    EXPECT_EQ (midi.getTimeFormat(), 960);
    ASSERT_EQ (midi.getNumTracks(), 1);

    const auto& track = *midi.getTrack (0);
    // The loop checks events it meets and cannot notice one that is absent; the flags make a
    // missing tempo or signature fail at the end.
    bool sawTempo = false, sawSignature = false;
    int noteOns = 0;
    for (const auto* holder : track)
    {
        const auto& m = holder->message;
        if (m.isTempoMetaEvent())
        {
            sawTempo = true;
            // A file stores the tempo in whole microseconds per quarter, so 0.6666... s becomes
            // 0.666667 s. The tolerance leaves room for that rounding.
            EXPECT_NEAR (m.getTempoSecondsPerQuarterNote(), 60.0 / 90.0, 1e-6);
        }
        if (m.isTimeSignatureMetaEvent())
        {
            int n = 0, d = 0;
            m.getTimeSignatureInfo (n, d);
            sawSignature = (n == 3 && d == 4);
        }
        if (m.isNoteOn())
        {
            ++noteOns;
            EXPECT_EQ (m.getChannel(), 1);
            // Timestamps are still in ticks here. A 32nd note is an eighth of a quarter, 960 / 8 =
            // 120, so a note-on in place leaves no remainder.
            EXPECT_EQ (std::fmod (m.getTimeStamp(), 120.0), 0.0) << "on the 32nd-note grid at 960 ticks per quarter";
        }
    }
    EXPECT_TRUE (sawTempo);
    EXPECT_TRUE (sawSignature);
    // Makes sure that the channel and grid checks above ran on a fair number of notes.
    EXPECT_GT (noteOns, 10);
}

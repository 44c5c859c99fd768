// The torture's ear: it must object to every fault it is meant to find.
#include "NoteChecker.h"
#include "NoteComparison.h"

#include <gtest/gtest.h>

namespace
{
using namespace ov::torture;

juce::MidiBuffer blockOf (std::initializer_list<std::array<int, 4>> messages) // offset, status, note, velocity
{
    juce::MidiBuffer midi;
    for (const auto& m : messages)
    {
        const juce::uint8 bytes[3] { (juce::uint8) m[1], (juce::uint8) m[2], (juce::uint8) m[3] };
        midi.addEvent (bytes, 3, m[0]);
    }
    return midi;
}
} // namespace

TEST (NoteChecker, ObjectsToEachFaultyStream)
{
    const struct
    {
        const char* fault;
        juce::MidiBuffer block;
        int numSamples;
        const char* complaint;
    } cases[] = {
        { "offset past the block", blockOf ({ { 64, 0x90, 60, 100 } }), 64, "outside a block" },
        { "note-on with velocity 0", blockOf ({ { 0, 0x90, 60, 0 } }), 64, "velocity 0" },
        { "channel 2, where no head plays", blockOf ({ { 0, 0x91, 60, 100 } }), 64, "where no head plays" },
        { "a controller", blockOf ({ { 0, 0xb0, 7, 100 } }), 64, "not a note" },
        { "note-off on another channel than the note's", blockOf ({ { 0, 0x90, 60, 100 }, { 3, 0x83, 60, 0 } }), 64,
          "on channel 4 that is not sounding" },
        { "note-off for a silent note", blockOf ({ { 3, 0x80, 61, 0 } }), 64, "not sounding" },
        { "note-on twice", blockOf ({ { 0, 0x90, 60, 100 }, { 5, 0x90, 60, 90 } }), 64, "already sounding" },
    };

    for (const auto& c : cases)
    {
        NoteChecker checker (4096);
        EXPECT_TRUE (checker.take (c.block, c.numSamples, 0).contains (c.complaint)) << c.fault;
    }

    NoteChecker capped (3);
    EXPECT_TRUE (capped.take (blockOf ({ { 0, 0x90, 1, 1 }, { 0, 0x90, 2, 1 }, { 0, 0x90, 3, 1 }, { 0, 0x90, 4, 1 } }), 8, 0)
                     .contains ("more than the cap"));
}

TEST (NoteChecker, AcceptsAGoodStreamAndRecordsWhatEnds)
{
    NoteChecker checker (4096);
    EXPECT_EQ (checker.take (blockOf ({ { 0, 0x90, 60, 100 }, { 10, 0x80, 60, 0 }, { 10, 0x90, 60, 80 } }), 64, 1000), "");
    checker.startRecording();
    EXPECT_EQ (checker.firstSounding(), "note 60 on channel 1");
    EXPECT_EQ (checker.take (blockOf ({ { 2, 0x80, 60, 0 } }), 64, 1064), "");
    const auto notes = checker.stopRecording();
    ASSERT_EQ (notes.size(), 1u);
    EXPECT_EQ (notes[0].on, 1010);
    EXPECT_EQ (notes[0].off, 1066);
    EXPECT_EQ (notes[0].velocity, 80);
    EXPECT_EQ (checker.firstSounding(), "");
}

TEST (NoteChecker, HearsEachChannelAsAnInstrumentOfItsOwn)
{
    NoteChecker checker (4096);
    const juce::uint16 channels3And16 = (1 << 2) | (1 << 15);
    EXPECT_EQ (checker.take (blockOf ({ { 0, 0x92, 60, 100 }, { 0, 0x9f, 60, 90 }, { 4, 0x82, 60, 0 } }), 64, 0, channels3And16), "")
        << "one pitch on two channels at once";
    EXPECT_EQ (checker.firstSounding(), "note 60 on channel 16");

    EXPECT_TRUE (checker.take (blockOf ({ { 0, 0x90, 61, 100 } }), 64, 64, channels3And16).contains ("where no head plays"));

    NoteChecker moved (4096);
    EXPECT_EQ (moved.take (blockOf ({ { 0, 0x90, 60, 100 } }), 64, 0, 1), "");
    EXPECT_EQ (moved.take (blockOf ({ { 0, 0x80, 60, 0 }, { 9, 0x91, 62, 100 } }), 64, 64, 2), "")
        << "a head moved to channel 2 may still end its note on channel 1";

    NoteChecker hanging (4096);
    EXPECT_EQ (hanging.take (blockOf ({ { 0, 0x90, 60, 100 } }), 64, 0, 1), "");
    EXPECT_TRUE (hanging.take (blockOf ({ { 9, 0x91, 62, 100 } }), 64, 64, 2).contains ("note 60 on channel 1 still sounding"))
        << "a head moved to channel 2 left its note on channel 1 sounding";

    moved.startRecording();
    EXPECT_EQ (moved.take (blockOf ({ { 1, 0x81, 62, 0 } }), 64, 128, 2), "");
    const auto notes = moved.stopRecording();
    ASSERT_EQ (notes.size(), 1u);
    EXPECT_EQ (notes[0].channel, 2);
}

TEST (NoteComparison, NotesOnDifferentChannelsAreDifferentNotes)
{
    const std::vector<HeardNote> exact { { 1000, 2000, 60, 100, 1 } };
    const std::vector<HeardNote> elsewhere { { 1000, 2000, 60, 100, 2 } };
    const auto mismatch = compareNotes (elsewhere, exact, 2, 50000).what;
    EXPECT_TRUE (mismatch.contains ("missing note 60 (velocity 100)")) << mismatch;
    EXPECT_EQ (compareNotes (exact, exact, 2, 50000).what, "");
}

// Seed 5014 at 1/480 rounding: the rounded run plays the first note early from the block start, and both
// runs retrigger the pitch at the same sample. The exact host's short note pairs with the rounded run's
// first note, not with its second, whose start is nearer.
TEST (NoteComparison, PairsNotesOfOnePitchInTheirOrder)
{
    const std::vector<HeardNote> exact { { 36449319, 36449323, 59, 76 }, { 36449323, 36451621, 59, 76 } };
    const std::vector<HeardNote> rounded { { 36449238, 36449323, 59, 76 }, { 36449323, 36451621, 59, 76 } };
    EXPECT_EQ (compareNotes (rounded, exact, 194, 36460000).what, "");

    // Out of order, the second note would be held on.
    const std::vector<HeardNote> heldOn { { 36449238, 36451621, 59, 76 }, { 36451621, 36452000, 59, 76 } };
    EXPECT_TRUE (compareNotes (heldOn, exact, 194, 36460000).what.contains ("held on"));
}

// Seed 700994 at 1/1920 rounding: the exact host starts a note two samples before the jump that ends the
// stretch, the rounded run not before it; the same pitch starts again after the jump in both runs.
TEST (NoteComparison, PairsNoNoteAcrossTheStopOrJumpAtTheEnd)
{
    const juce::int64 end = 18695580;
    const std::vector<HeardNote> exact { { 18695297, 18695578, 26, 55 }, { 18695578, 18695580, 26, 80 }, { 18695592, 18695778, 26, 80 } };
    const std::vector<HeardNote> rounded { { 18695298, 18695580, 26, 55 }, { 18695592, 18695778, 26, 80 } };
    EXPECT_EQ (compareNotes (rounded, exact, 17, end).what, "");

    // After the jump the notes must still agree.
    const std::vector<HeardNote> heldOn { { 18695298, 18695580, 26, 55 }, { 18695592, 18695900, 26, 80 } };
    EXPECT_TRUE (compareNotes (heldOn, exact, 17, end).what.contains ("held on"));
}

TEST (NoteComparison, FindsNotesCutShortHeldOnMissingOrExtra)
{
    const std::vector<HeardNote> reference { { 100, 900, 60, 100 }, { 500, 700, 64, 90 } };
    const struct
    {
        const char* what;
        std::vector<HeardNote> run;
        const char* complaint;
    } cases[] = {
        { "the same within the tolerance", { { 103, 897, 60, 100 }, { 498, 702, 64, 90 } }, "" },
        { "a note ended early", { { 100, 600, 60, 100 }, { 500, 700, 64, 90 } }, "cut short" },
        { "a note ended late", { { 100, 900, 60, 100 }, { 500, 760, 64, 90 } }, "held on" },
        { "a step skipped", { { 100, 900, 60, 100 } }, "missing" },
        { "a step doubled", { { 100, 900, 60, 100 }, { 500, 700, 64, 90 }, { 700, 800, 64, 90 } }, "extra" },
        { "another velocity", { { 100, 900, 60, 100 }, { 500, 700, 64, 91 } }, "missing" },
    };

    for (const auto& c : cases)
    {
        const auto mismatch = compareNotes (c.run, reference, 5, 2000);
        if (juce::String (c.complaint).isEmpty())
            EXPECT_EQ (mismatch.what, "") << c.what;
        else
            EXPECT_TRUE (mismatch.what.contains (c.complaint)) << c.what << ": " << mismatch.what;
    }

    // A note that starts right before the stop may have fallen after it in the rounded run.
    EXPECT_EQ (compareNotes ({ { 100, 900, 60, 100 } }, reference, 5, 508).what, "");
    EXPECT_TRUE (compareNotes ({ { 100, 900, 60, 100 } }, reference, 5, 511).what.contains ("missing"));
}

// The note ledger: what reaches the synth when heads share notes.
#include "engine/NoteLedger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One step of a case: start (velocity > 0) or release (velocity 0) a note at a sample, or end them all.
// Channel 0 is MIDI channel 1.
struct Step
{
    // A step of kind releaseAll uses only its offset; the switch in run passes on neither note,
    // velocity nor channel.
    enum Kind { start, release, releaseAll } kind;
    // The cases fill these by position, so a release has to spell out a velocity of 0 to reach its
    // offset, and a step that stops at the offset plays on channel 0.
    int note = 0, velocity = 0, offset = 0, channel = 0;
};

// "on 60 100 @0", "off 60 @5", in the order written; a channel other than 1 follows the note: "on 60/3 100 @0".
std::vector<std::string> messagesOf (const juce::MidiBuffer& buffer)
{
    std::vector<std::string> lines;
    // A MidiBuffer is read in sample order, and events at one sample in the order they were added,
    // so the expected lists also pin that a note-off comes before the note-on that strikes the
    // note again.
    for (const auto metadata : buffer)
    {
        const auto m = metadata.getMessage();
        // JUCE counts channels from 1 and the steps from 0: a start of note 60 on channel 2 reads
        // "on 60/3".
        const auto key = std::to_string (m.getNoteNumber()) + (m.getChannel() == 1 ? "" : "/" + std::to_string (m.getChannel()));
        lines.push_back ((m.isNoteOn() ? "on " + key + " " + std::to_string (m.getVelocity()) : "off " + key)
                         + " @" + std::to_string (metadata.samplePosition));
    }
    return lines;
}

struct Case
{
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> expected;
    // Heads still holding note 60 on channel 0 when the steps are done; holds on other channels
    // don't count here.
    int countOf60;
};

// Plays one case on a buffer and ledger of its own, so no held note carries over to the next case,
// then compares both the messages written and the count left in the ledger.
void run (const Case& c)
{
    juce::MidiBuffer buffer;
    ov::MidiWriter out;
    out.attach (buffer);
    ov::NoteLedger ledger;

    for (const auto& step : c.steps)
    {
        switch (step.kind)
        {
            case Step::start: ledger.start (out, step.channel, step.note, step.velocity, step.offset); break;
            case Step::release: ledger.release (out, step.channel, step.note, step.offset); break;
            case Step::releaseAll: ledger.releaseAll (out, step.offset); break;
        }
    }

    EXPECT_EQ (messagesOf (buffer), c.expected) << c.what;
    EXPECT_EQ (ledger.count (0, 60), c.countOf60) << c.what;
    // Note 200 and channel 16 lie just outside what the ledger keeps, and asking for them must
    // give 0, even after steps that tried to start notes there.
    EXPECT_EQ (ledger.count (0, 200), 0) << c.what;
    EXPECT_EQ (ledger.count (16, 60), 0) << c.what;
}
} // namespace

// In the third case the count of note 60 goes 1, 2, 1, 0: the release at 4 leaves one holder and
// writes nothing, and the one at 9 writes the note-off.
TEST (NoteLedger, WritesWhatKeepsTheSynthInStepWithTheHeads)
{
    const Case cases[] = {
        { "one head: on, then off", { { Step::start, 60, 100, 0 }, { Step::release, 60, 0, 5 } }, { "on 60 100 @0", "off 60 @5" }, 0 },
        { "a second head strikes a held note again at one sample",
          { { Step::start, 60, 100, 0 }, { Step::start, 60, 80, 3 } },
          { "on 60 100 @0", "off 60 @3", "on 60 80 @3" },
          2 },
        { "the note sounds on until its last head lets go",
          { { Step::start, 60, 100, 0 }, { Step::start, 60, 80, 3 }, { Step::release, 60, 0, 4 }, { Step::release, 60, 0, 9 } },
          { "on 60 100 @0", "off 60 @3", "on 60 80 @3", "off 60 @9" },
          0 },
        { "a release of a note nobody holds writes nothing", { { Step::release, 60, 0, 2 } }, {}, 0 },
        { "notes outside 0..127 are ignored",
          { { Step::start, -1, 100, 0 }, { Step::start, 128, 100, 0 }, { Step::release, 128, 0, 1 } },
          {},
          0 },
        { "ending them all ends each sounding note once",
          { { Step::start, 60, 100, 0 }, { Step::start, 60, 90, 0 }, { Step::start, 64, 70, 1 }, { Step::releaseAll, 0, 0, 7 } },
          { "on 60 100 @0", "off 60 @0", "on 60 90 @0", "on 64 70 @1", "off 60 @7", "off 64 @7" },
          0 },
    };

    for (const auto& c : cases)
        run (c);
}

TEST (NoteLedger, EachChannelIsASynthOfItsOwn)
{
    // The last case starts 64 before 60 on channel 3 and leaves channel 0 until later, so its
    // note-offs at 7 show an order by channel and pitch, not by start.
    const Case cases[] = {
        { "one pitch on two channels: both sound, neither strikes the other again",
          { { Step::start, 60, 100, 0, 0 }, { Step::start, 60, 80, 2, 2 }, { Step::release, 60, 0, 4, 0 }, { Step::release, 60, 0, 9, 2 } },
          { "on 60 100 @0", "on 60/3 80 @2", "off 60 @4", "off 60/3 @9" },
          0 },
        { "on one channel other than 1 heads share a note as on channel 1",
          { { Step::start, 60, 100, 0, 15 }, { Step::start, 60, 70, 1, 15 }, { Step::release, 60, 0, 3, 15 }, { Step::release, 60, 0, 5, 15 } },
          { "on 60/16 100 @0", "off 60/16 @1", "on 60/16 70 @1", "off 60/16 @5" },
          0 },
        { "a release on the wrong channel writes nothing and keeps the note",
          { { Step::start, 60, 100, 0, 0 }, { Step::release, 60, 0, 2, 1 } },
          { "on 60 100 @0" },
          1 },
        { "channels outside 1..16 are ignored",
          { { Step::start, 60, 100, 0, -1 }, { Step::start, 60, 100, 0, 16 }, { Step::release, 60, 0, 1, 16 } },
          {},
          0 },
        { "ending them all goes channel by channel, note by note upwards",
          { { Step::start, 64, 100, 0, 3 }, { Step::start, 60, 100, 0, 3 }, { Step::start, 67, 90, 0, 0 }, { Step::start, 60, 90, 0, 1 },
            { Step::start, 60, 90, 0, 1 }, { Step::releaseAll, 0, 0, 7 } },
          { "on 64/4 100 @0", "on 60/4 100 @0", "on 67 90 @0", "on 60/2 90 @0", "off 60/2 @0", "on 60/2 90 @0",
            "off 67 @7", "off 60/2 @7", "off 60/4 @7", "off 64/4 @7" },
          0 },
    };

    for (const auto& c : cases)
        run (c);
}

TEST (NoteLedger, AFullListStartsNoNoteRatherThanOneThatNeverEnds)
{
    juce::MidiBuffer buffer;
    ov::MidiWriter out;
    out.attach (buffer);
    ov::NoteLedger ledger;

    // Each pitch is new, so each needs an entry of its own; the loop runs to capacity inclusive,
    // which makes one start too many.
    for (int note = 0; note <= ov::NoteLedger::capacity; ++note)
        ledger.start (out, 0, note, 100, 0);

    EXPECT_EQ (buffer.getNumEvents(), ov::NoteLedger::capacity) << "the note past the list's end is not started";
    EXPECT_EQ (ledger.count (0, ov::NoteLedger::capacity), 0);

    // Striking note 3 again needs no new entry, so it works with the list full; it also writes a
    // note-off at sample 1.
    ledger.start (out, 0, 3, 90, 1);
    EXPECT_EQ (ledger.count (0, 3), 2) << "a note already in the list is still struck again";

    ledger.releaseAll (out, 2);
    int offs = 0;
    // Counting only sample 2 leaves out that earlier note-off. Note 3 has two holders but ends
    // once, so the total is the capacity, not one more.
    for (const auto metadata : buffer)
        offs += metadata.getMessage().isNoteOff() && metadata.samplePosition == 2 ? 1 : 0;
    EXPECT_EQ (offs, ov::NoteLedger::capacity) << "every started note ends";
}

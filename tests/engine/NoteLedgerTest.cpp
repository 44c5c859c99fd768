// The note ledger: what reaches the synth when heads share notes.
#include "engine/NoteLedger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One step of a case: start (velocity > 0) or release (velocity 0) a note at a sample, or end them all.
struct Step
{
    // A release uses no velocity, and ending all notes uses only the offset; the fields not used
    // stay zero.
    enum Kind { start, release, releaseAll } kind;
    int note = 0, velocity = 0, offset = 0;
};

// "on 60 100 @0", "off 60 @5", in the order written.
std::vector<std::string> messagesOf (const juce::MidiBuffer& buffer)
{
    std::vector<std::string> lines;
    for (const auto metadata : buffer)
    {
        const auto m = metadata.getMessage();
        // JUCE doesn't count a note-on with velocity 0 as a note-on, so such a message would be
        // listed as "off", which is also how a synth takes it.
        lines.push_back ((m.isNoteOn() ? "on " + std::to_string (m.getNoteNumber()) + " " + std::to_string (m.getVelocity())
                                       : "off " + std::to_string (m.getNoteNumber()))
                         + " @" + std::to_string (metadata.samplePosition));
    }
    return lines;
}
} // namespace

TEST (NoteLedger, WritesWhatKeepsTheSynthInStepWithTheHeads)
{
    // The ledger counts the holders of each note and writes a note-off when the last one lets go.
    // In the third case the count for 60 goes 1, 2, 1, 0: the second start writes an off and an on
    // so that the note is struck again, the release at 4 writes nothing, and the one at 9 ends the
    // note.
    const struct
    {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> expected;
        // How many holders note 60 has left after the last step; it's 2 where two starts were
        // never released.
        int countOf60;
    } cases[] = {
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
    {
        juce::MidiBuffer buffer;
        ov::MidiWriter out;
        out.attach (buffer);
        // A new ledger for every case, since counts left from the case before would change what a
        // start or release writes.
        ov::NoteLedger ledger;

        for (const auto& step : c.steps)
        {
            switch (step.kind)
            {
                case Step::start: ledger.start (out, step.note, step.velocity, step.offset); break;
                case Step::release: ledger.release (out, step.note, step.offset); break;
                case Step::releaseAll: ledger.releaseAll (out, step.offset); break;
            }
        }

        EXPECT_EQ (messagesOf (buffer), c.expected) << c.what;
        EXPECT_EQ (ledger.count (60), c.countOf60) << c.what;
        // Asking for a note outside 0..127 gives zero, just as starting one has no effect.
        EXPECT_EQ (ledger.count (200), 0) << c.what;
    }
}

// Saved state: the tree, the host's binary wrapper, the round trip and every malformed-input rule.
#include "render/RenderSession.h"
#include "ProcessorTestAccess.h"
#include "ProcessorSettings.h"
#include "plugin/OrvikProcessor.h"
#include "plugin/ScoreTree.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Produces the bytes a host would save, so comparing two blocks compares everything the state
// keeps.
juce::MemoryBlock stateOf (OrvikProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// Compares scores in their saved form, so a mismatch prints readable XML. Layer values are written
// with four decimals, and a difference too small for those goes unseen.
juce::String scoreText (const ov::Score& score)
{
    return ov::buildScoreTree (score).toXmlString();
}

// A processor whose state differs from the defaults in parameters, score and bookkeeping.
void makeDistinctive (OrvikProcessor& p)
{
    // The preset goes first so that the edits below lie on top of it; applied later, it could
    // overwrite them.
    p.applyPreset (9);
    ov::test::setParameterOrFail (p, "swing", 0.33f);
    ov::test::setParameterOrFail (p, "h3_vel", 17);
    ProcessorTestAccess::score (p).degree[3] = 11;
    ProcessorTestAccess::score (p).stepOn[5] = false;
    // Two thirds cannot be written exactly with four decimals, so the restored value differs
    // slightly from this one. The round trip then holds only if the rounded value is written the
    // same way again.
    ProcessorTestAccess::score (p).layer[ov::layerRatchet][2] = 2.0f / 3.0f;
    ProcessorTestAccess::score (p).songShift[1] = -5;
    ProcessorTestAccess::score (p).songBars[1] = 3;
    ProcessorTestAccess::score (p).seed = -123456;
    p.setEditLayer (4);
    ProcessorTestAccess::presetIndex (p) = -1;
    // The name holds characters that XML must escape, so a name written or read without escaping
    // would not survive the round trip.
    ProcessorTestAccess::setPresetName (p, "Night <Drive> & \"Co\"");
}

// Builds the smallest state that carries one score property: no bookkeeping, no parameters and no
// other score items, so everything else in the score has to come from the defaults.
juce::ValueTree rootWithScore (const juce::Identifier& property, const juce::String& value)
{
    juce::ValueTree score ("Score");
    score.setProperty (property, value, nullptr);
    juce::ValueTree root ("ORVIK");
    root.appendChild (score, nullptr);
    return root;
}
} // namespace

TEST (State, SavingRestoringAndSavingAgainGivesIdenticalBytes)
{
    OrvikProcessor original;
    makeDistinctive (original);
    const auto saved = stateOf (original);

    OrvikProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());

    // Equal bytes alone would not notice a value that saving drops, since both blocks would lack
    // it. The checks below therefore compare the restored values with the original or with the
    // numbers set in makeDistinctive.
    EXPECT_EQ (stateOf (restored), saved);
    EXPECT_EQ (restored.getPresetName(), original.getPresetName());
    EXPECT_EQ (restored.getPresetIndex(), -1);
    EXPECT_EQ (restored.getEditLayer(), 4);
    EXPECT_EQ (restored.getScore().seed.load(), -123456);
    EXPECT_EQ (scoreText (restored.getScore()), scoreText (original.getScore()));
    EXPECT_FLOAT_EQ (restored.getRawParameterValue ("h3_vel")->load(), 17.0f);
}

TEST (State, RestoringPlaysTheSameNotes)
{
    ov::render::RenderOptions options;
    options.bars = 2;

    OrvikProcessor original;
    makeDistinctive (original);
    const auto saved = stateOf (original);
    OrvikProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());

    const auto a = ov::render::renderTransport (original, options);
    const auto b = ov::render::renderTransport (restored, options);
    // Both sizes must agree before the loop, which indexes b by a's length, and the next line
    // rules out two empty renders that would pass without comparing a single event.
    ASSERT_EQ (a.size(), b.size());
    ASSERT_FALSE (a.empty());
    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ (a[i].sample, b[i].sample);
        EXPECT_EQ (a[i].data1, b[i].data1);
        EXPECT_EQ (a[i].status, b[i].status);
    }
}

TEST (State, HostDataIsTheBinaryWrapperAroundOneLineOfXml)
{
    OrvikProcessor processor;
    const auto block = stateOf (processor);
    const auto* bytes = static_cast<const char*> (block.getData());

    // Marker, length and closing zero take 4 + 4 + 1 = 9 bytes, so anything larger has some text
    // and the reads below stay inside the block.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);
    // The stored length counts neither the eight header bytes nor the closing zero: a text of 100
    // bytes is stored as length 100 in a block of 109.
    EXPECT_EQ (block.getSize(), 8u + length + 1u);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto xml = juce::String::fromUTF8 (bytes + 8, (int) length - 1);
    EXPECT_TRUE (xml.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // Only the part after the XML declaration must be a single line; a break directly after the
    // declaration is trimmed away before the check.
    EXPECT_FALSE (xml.fromFirstOccurrenceOf ("?>", false, false).trim().containsAnyOf ("\r\n"));
}

// Properties and children are written in the order they stand in the tree, so that order is part
// of the saved bytes and a reordering changes every saved state.
TEST (State, TreeHoldsBookkeepingThenParametersThenScoreInOrder)
{
    OrvikProcessor processor;
    const auto tree = processor.buildStateTree();

    EXPECT_EQ (tree.getType().toString(), "ORVIK");
    const juce::StringArray rootProperties { "version", "presetName", "presetIndex", "layer" };
    ASSERT_EQ (tree.getNumProperties(), rootProperties.size());
    for (int i = 0; i < rootProperties.size(); ++i)
        EXPECT_EQ (tree.getPropertyName (i).toString(), rootProperties[i]);
    EXPECT_EQ ((int) tree["version"], 1);

    ASSERT_EQ (tree.getNumChildren(), 2);
    EXPECT_EQ (tree.getChild (0).getType().toString(), "PARAMS");
    EXPECT_EQ (tree.getChild (0).getNumChildren(), ov::numParameters);
    EXPECT_EQ (tree.getChild (1).getType().toString(), "Score");
}

TEST (State, DefaultScoreSerialisesExactly)
{
    ov::Score score;
    const auto tree = ov::buildScoreTree (score);
    // Steps are written as sixteen entries: numbers separated by spaces for degrees and layers,
    // and one character per step without separators for "on". The song rows have eight entries.
    // Layers always carry four decimals, even for whole values.
    const std::pair<const char*, const char*> expected[] = {
        { "deg", "7 -1 5 3 -1 2 3 5 9 -1 5 3 -1 2 0 -1" },
        { "on", "xxxxxxxxxxxxxxxx" },
        { "L1", "1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000" },
        { "L2", "1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000 1.0000" },
        { "L3", "0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000" },
        { "L4", "0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000" },
        { "L5", "0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000 0.5000" },
        { "songShift", "0 0 0 0 0 0 0 0" },
        { "songBars", "4 0 0 0 0 0 0 0" },
        { "seed", "1" },
    };

    ASSERT_EQ (tree.getNumProperties(), (int) std::size (expected));
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        EXPECT_EQ (tree.getPropertyName (i).toString(), expected[i].first);
        EXPECT_EQ (tree[tree.getPropertyName (i)].toString(), expected[i].second) << expected[i].first;
    }
}

TEST (State, DamagedScoreItemsFallBackToDefaultsOneByOne)
{
    struct Case
    {
        const char* property;
        const char* value;
        std::function<void (ov::Score&)> expect; // edits a default score into the expected one
    };

    // An unreadable integer keeps the default at its own position and does not shift those after
    // it: "3 x 5" sets degrees 0 and 2 and leaves degree 1 at -1. A number is read as far as it
    // goes, so "3-4" is 3, and a lone minus is 0.
    const Case cases[] = {
        { "deg", "3 x 5", [] (ov::Score& s) { s.degree[0] = 3; s.degree[2] = 5; } },
        { "deg", "1 2 3 4 5 6 7 8 9 10 11 12 13 99 -7 0 4 4 4 4",
          [] (ov::Score& s) {
              for (int i = 0; i < 13; ++i)
                  s.degree[(size_t) i] = i + 1;
              // Out-of-range degrees are clamped to -1 to 14 instead of being replaced by the
              // default: 99 becomes 14 and, in the next step, -7 becomes -1.
              s.degree[13] = 14;
              s.degree[14] = -1;
              // This fills the sixteenth and last step; the four 4s that follow in the text have
              // no step to go to and are ignored.
              s.degree[15] = 0;
          } },
        { "deg", "  2   -  3-4 ", [] (ov::Score& s) { s.degree[0] = 2; s.degree[1] = 0; s.degree[2] = 3; } },
        { "deg", "99999999999999999999 -99999999999999999999", [] (ov::Score& s) { s.degree[0] = 14; s.degree[1] = -1; } },
        { "on", "x.x", [] (ov::Score& s) { s.stepOn[1] = false; } },
        { "on", "X", [] (ov::Score& s) { s.stepOn[0] = false; } },
        { "L3", "0.25 2 -1", [] (ov::Score& s) { s.layer[3][0] = 0.25f; s.layer[3][1] = 1.0f; s.layer[3][2] = 0.0f; } },
        { "L1", "abc 0.5", [] (ov::Score& s) { s.layer[1][0] = 0.0f; s.layer[1][1] = 0.5f; } },
        { "L4", "1e999 0.75", [] (ov::Score& s) { s.layer[4][1] = 0.75f; } },
        { "songBars", "20", [] (ov::Score& s) { s.songBars[0] = 16; } },
        { "songShift", "3 zz -20 9", [] (ov::Score& s) { s.songShift[0] = 3; s.songShift[2] = -14; s.songShift[3] = 9; } },
        { "seed", "77", [] (ov::Score& s) { s.seed = 77; } },
    };

    // Layers follow their own rule: a word such as "abc" gives 0, not the default 1, and numbers
    // are clamped to 0 to 1. In "on" a lowercase x alone means on, so "." and "X" switch a step
    // off, while steps beyond the end of the text keep their default.
    for (const auto& c : cases)
    {
        OrvikProcessor processor;
        processor.applyStateTree (rootWithScore (c.property, c.value));

        ov::Score expected;
        c.expect (expected);
        EXPECT_EQ (scoreText (processor.getScore()), scoreText (expected)) << c.property << " = '" << c.value << "'";
    }
}

TEST (State, MissingScoreGivesTheDefaultScore)
{
    OrvikProcessor processor;
    // Moves the score away from the defaults first; otherwise a restore that left the old score in
    // place would pass too.
    processor.applyPreset (14);
    processor.applyStateTree (juce::ValueTree ("ORVIK"));
    EXPECT_EQ (scoreText (processor.getScore()), scoreText (ov::Score {}));
}

TEST (State, BookkeepingFallsBackWhenAbsentAndIsClamped)
{
    // The two numbers are treated differently when out of range: layer is clamped to 0 to 5, so 9
    // becomes 5, while a preset index of 99 falls back to -1, the same as an absent one, and does
    // not pick the last preset.
    const struct
    {
        std::function<void (juce::ValueTree&)> edit;
        const char* name;
        int index;
        int layer;
    } cases[] = {
        { [] (juce::ValueTree&) {}, "Orvik", -1, 0 },
        { [] (juce::ValueTree& t) { t.setProperty ("layer", 9, nullptr); }, "Orvik", -1, 5 },
        { [] (juce::ValueTree& t) { t.setProperty ("layer", -4, nullptr); }, "Orvik", -1, 0 },
        { [] (juce::ValueTree& t) { t.setProperty ("presetName", "Dusk", nullptr); t.setProperty ("presetIndex", 6, nullptr); },
          "Dusk", 6, 0 },
        { [] (juce::ValueTree& t) { t.setProperty ("presetIndex", 99, nullptr); }, "Orvik", -1, 0 },
    };

    for (const auto& c : cases)
    {
        OrvikProcessor processor;
        // A layer other than 0 beforehand shows that a missing property resets the layer and does
        // not leave the old one standing.
        processor.setEditLayer (3);
        juce::ValueTree tree ("ORVIK");
        c.edit (tree);
        const int revision = processor.getStateRevision();
        processor.applyStateTree (tree);

        EXPECT_EQ (processor.getPresetName(), c.name);
        EXPECT_EQ (processor.getPresetIndex(), c.index);
        EXPECT_EQ (processor.getEditLayer(), c.layer);
        // Even an empty ORVIK tree counts as one applied state, so the revision rises by exactly
        // one however little the tree holds.
        EXPECT_EQ (processor.getStateRevision(), revision + 1);
    }
}

TEST (State, MissingParameterTreeKeepsParametersButRestoresTheRest)
{
    OrvikProcessor source;
    makeDistinctive (source);
    auto tree = source.buildStateTree();
    tree.removeChild (tree.getChildWithName ("PARAMS"), nullptr);

    OrvikProcessor target;
    // 0.2 is not the gate's default of 0.85, so the check tells a parameter that was kept from one
    // that was reset. A missing score behaves the other way round and does go back to its
    // defaults.
    ov::test::setParameterOrFail (target, "gate", 0.2f);
    target.applyStateTree (tree);

    EXPECT_FLOAT_EQ (target.getRawParameterValue ("gate")->load(), 0.2f);
    EXPECT_EQ (scoreText (target.getScore()), scoreText (source.getScore()));
    EXPECT_EQ (target.getPresetName(), source.getPresetName());
    EXPECT_EQ (target.getEditLayer(), 4);
}

TEST (State, UnusableDataChangesNothing)
{
    OrvikProcessor reference;
    makeDistinctive (reference);

    // Well-formed data in a correct wrapper, but with the parameter tree as its root instead of
    // ORVIK, so it gets past the decoding and has to be refused by its root type.
    juce::MemoryBlock wrongRoot;
    {
        OrvikProcessor other;
        juce::AudioProcessor::copyXmlToBinary (*ProcessorTestAccess::parameters (other).copyState().createXml(), wrongRoot);
    }
    juce::MemoryBlock notXml;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("x"), notXml);
    // The text starts at byte 8, so byte 9 is the second character of the XML declaration. Marker
    // and length stay intact, and it is the XML parser that has to fail.
    static_cast<char*> (notXml.getData())[9] = '{';

    // The inputs fail at different depths: no data, no marker, a marker with a matching length of
    // 16 but no XML in it, a wrong root, and broken XML.
    const std::vector<juce::MemoryBlock> inputs = {
        juce::MemoryBlock(),
        juce::MemoryBlock ("garbage that is not a state", 27),
        juce::MemoryBlock ("VC2!\x10\x00\x00\x00not xml at all!!", 24),
        wrongRoot,
        notXml,
    };

    for (size_t i = 0; i < inputs.size(); ++i)
    {
        OrvikProcessor processor;
        makeDistinctive (processor);
        const auto before = stateOf (processor);
        const int revision = processor.getStateRevision();

        processor.setStateInformation (inputs[i].getData(), (int) inputs[i].getSize());
        // A null pointer must be refused even when the size passed with it claims there is data.
        processor.setStateInformation (nullptr, 100);

        EXPECT_EQ (stateOf (processor), before) << "input " << i;
        // Equal bytes could also come from applying something that happens to match; an unchanged
        // revision shows that no state was applied.
        EXPECT_EQ (processor.getStateRevision(), revision) << "input " << i;
    }
}

TEST (State, DamagedParameterValueCannotLeaveNotesHanging)
{
    OrvikProcessor processor;
    auto tree = processor.buildStateTree();
    auto params = tree.getChildWithName ("PARAMS");
    // NaN compares false with every number, so a clamp built on comparisons can let it through,
    // and a note length worked out from it might never be reached.
    for (auto child : params)
        if (child["id"].toString() == "gate")
            child.setProperty ("value", "nan", nullptr);
    processor.applyStateTree (tree);

    ov::render::RenderOptions options;
    options.bars = 1;
    const auto events = ov::render::renderTransport (processor, options);

    // Every note must end while the transport still plays, not only at the stop.
    std::array<int, 128> open {};
    // Events from the end of the transport onwards are left out, since note-offs sent at the stop
    // would hide a hanging note. All heads default to channel 1, so a note-on has status 0x90
    // exactly and anything else counts as an end.
    for (const auto& e : events)
        if (e.sample < ov::render::lengthInSamples (options))
            open[e.data1] += (e.status == 0x90) ? 1 : -1;
    for (int note = 0; note < 128; ++note)
        EXPECT_LE (open[(size_t) note], 0) << "note " << note;
    // Without any events the balance above would be zero for every note and prove nothing.
    EXPECT_FALSE (events.empty());
}

// Applying a state reports every parameter to the host, also the ones whose stored value did not change,
// so a host that wrote a value the parameter snapped (a switch written 0.538 holds 1) reads the state's value.
TEST (State, RestoringReportsEveryParameterToTheHost)
{
    struct Recorder : juce::AudioProcessorListener
    {
        // Keyed by parameter index, so repeated reports of one parameter count once and the map's
        // size is the number of different parameters reported.
        std::map<int, float> reported;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { reported[index] = value; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    };

    OrvikProcessor processor;
    const auto saved = stateOf (processor);
    auto& keys = *processor.findParameter ("keys");
    // Snaps to 0, which the switch already held, so restoring does not change the stored value. A
    // restore that reported changes alone would leave the host believing 0.425.
    keys.setValueNotifyingHost (0.425f);

    Recorder recorder;
    processor.addListener (&recorder);
    processor.setStateInformation (saved.getData(), (int) saved.getSize());
    // The recorder is declared after the processor and so destroyed before it; left registered, it
    // would leave the processor with a dangling listener.
    processor.removeListener (&recorder);

    EXPECT_EQ (recorder.reported.size(), processor.getParameters().size());
    EXPECT_EQ (recorder.reported[keys.getParameterIndex()], 0.0f);
    EXPECT_EQ (recorder.reported[processor.findParameter ("h2_on")->getParameterIndex()], 1.0f);
}

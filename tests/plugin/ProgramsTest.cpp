// Factory programs: the table, what loading one does, and a few programs' contents.
#include "plugin/OrvikProcessor.h"
#include "ProcessorTestAccess.h"
#include "plugin/ScoreTree.h"
#include "programs/FactoryPrograms.h"

#include <gtest/gtest.h>

namespace
{
// Read in real units, so the tables can say 0.3 for a gate, -1 for an octave and 0 or 1 for a
// switch.
float rawValue (OrvikProcessor& p, const juce::String& id)
{
    return p.getRawParameterValue (id)->load();
}

// The degrees are atomics, so each is loaded into a plain int; the resulting vector can be
// compared and printed by the test macros.
std::vector<int> degreesOf (const ov::Score& score)
{
    std::vector<int> degrees;
    for (const auto& d : score.degree)
        degrees.push_back (d.load());
    return degrees;
}

// The saved bytes hold parameters, score and bookkeeping, which makes one comparison cover them
// all. The state revision is not part of them.
juce::MemoryBlock stateOf (OrvikProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}
} // namespace

TEST (FactoryPrograms, TableNamesAndCategoriesWithClampedLookup)
{
    const char* names[] = { "Orvik",           "One Head",        "Mirror",        "Canon in Halves", "Twelve Over Sixteen",
                            "Dub Chord Drift", "Deep Echo Steps", "Pentatonic Rain", "Sparse Bells",  "Glass Arp",
                            "Acid Walk",       "Glide Bass",      "Hypnotic Sevens", "Swing House",   "Harmonic Ladder" };
    const char* categories[] = { "Start", "Start", "Canon", "Canon", "Canon", "Dub", "Dub", "Generative",
                                 "Generative", "Generative", "Bass", "Bass", "Techno", "Techno", "Techno" };

    // The loop follows the table's own count, so both arrays above need an entry for each program.
    for (int i = 0; i < ov::programs::count; ++i)
    {
        EXPECT_EQ (ov::programs::name (i), names[i]);
        EXPECT_EQ (ov::programs::category (i), categories[i]);
    }
    // An index outside the table is clamped to the nearest end: -1 reads entry 0 and 99 reads
    // entry 14.
    EXPECT_EQ (ov::programs::name (-1), "Orvik");
    EXPECT_EQ (ov::programs::category (-1), "Start");
    EXPECT_EQ (ov::programs::name (99), "Harmonic Ladder");
}

TEST (FactoryPrograms, ProgramZeroIsExactlyAFreshInstance)
{
    OrvikProcessor fresh;
    OrvikProcessor reloaded;
    // Another program, a foreign seed and a different edit layer are put in place first, so
    // loading program 0 has to undo all three.
    reloaded.applyPreset (11);
    ProcessorTestAccess::score (reloaded).seed = 5;
    reloaded.setEditLayer (3);
    reloaded.applyPreset (0);

    // The bytes can match although reloaded has counted two more loads than fresh, because the
    // revision is not saved.
    EXPECT_EQ (stateOf (reloaded), stateOf (fresh));
    for (auto* p : fresh.getParameters())
        EXPECT_EQ (p->getValue(), p->getDefaultValue());
}

TEST (FactoryPrograms, EveryLoadSetsBookkeepingAndBumpsTheRevisionOnce)
{
    OrvikProcessor processor;
    // The two indices outside the table check clamping: -5 loads program 0 and 40 loads program
    // 14.
    for (int index : { -5, 0, 3, 14, 40 })
    {
        // Layer 2 and index -1 are values no load leaves behind, so the checks below can pass only
        // if this load wrote both.
        processor.setEditLayer (2);
        ProcessorTestAccess::presetIndex (processor) = -1;
        const int revision = processor.getStateRevision();
        processor.applyPreset (index);

        const int expected = juce::jlimit (0, 14, index);
        EXPECT_EQ (processor.getPresetIndex(), expected);
        EXPECT_EQ (processor.getPresetName(), ov::programs::name (expected));
        EXPECT_EQ (processor.getEditLayer(), 0);
        // One load is one step of the revision, however many parameters and degrees it writes, and
        // a clamped index counts like any other.
        EXPECT_EQ (processor.getStateRevision(), revision + 1);
    }
}

TEST (FactoryPrograms, NotesListsBecomeDegreesWithRestsAfterTheirEnd)
{
    const struct
    {
        int program;
        // All sixteen stored degrees, with -1 for a rest. Program 12 plays 7 steps, so its list
        // fills indices 0 to 6 and the rest of the score must be -1, not the default degrees.
        std::vector<int> degrees;
    } cases[] = {
        { 14, { 0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0, -1 } },
        { 8, { 0, 2, 4, 5, 7, 9, 10, 12, 14, 12, 10, 9, 7, 5, 4, 2 } },
        { 12, { 0, -1, 4, 0, -1, 3, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
        { 4, { 0, -1, 4, 3, -1, 2, 7, -1, 6, 4, -1, 3, -1, -1, -1, -1 } },
        { 1, { 7, -1, 5, 3, -1, 2, 3, 5, 9, -1, 5, 3, -1, 2, 0, -1 } },
    };

    for (const auto& c : cases)
    {
        OrvikProcessor processor;
        processor.applyPreset (c.program);
        EXPECT_EQ (degreesOf (processor.getScore()), c.degrees) << "program " << c.program;
    }
}

TEST (FactoryPrograms, ProgramsLeaveLayersKeysSongAndSeedAtDefaults)
{
    // Serialising both scores lets one comparison cover all the score's other properties. Only
    // "deg" is taken out, since it is the part a program may change.
    const auto defaults = ov::buildScoreTree (ov::Score {});
    for (int program = 0; program < ov::programs::count; ++program)
    {
        OrvikProcessor processor;
        processor.applyPreset (program);
        auto tree = ov::buildScoreTree (processor.getScore());
        tree.removeProperty ("deg", nullptr);
        // A ValueTree is a handle to shared data; without the copy, removing the property would
        // also strip it from defaults.
        auto expected = defaults.createCopy();
        expected.removeProperty ("deg", nullptr);
        EXPECT_TRUE (tree.isEquivalentTo (expected)) << "program " << program;
    }
}

TEST (FactoryPrograms, ProgramsSetTheirGlobalsAndHeads)
{
    const struct
    {
        // Head ids count from 1, so "h4_dir" belongs to the fourth head. Switches are given as 0
        // or 1.
        int program;
        const char* id;
        float value;
    } cases[] = {
        { 12, "steps", 7 },      { 12, "root", 7 },      { 12, "gate", 0.3f },   { 10, "glide", 0.35f },
        { 10, "swing", 0.2f },   { 10, "register", 1 },  { 10, "h2_on", 0 },     { 6, "rate", 2 },
        { 6, "h3_on", 0 },       { 6, "h4_dir", 3 },     { 6, "h4_oct", -1 },    { 6, "h4_chance", 0.7f },
        { 5, "h3_speed", 0 },    { 5, "h4_vel", 60 },    { 9, "h4_speed", 6 },   { 9, "h2_dir", 2 },
        { 3, "h2_oct", -1 },     { 3, "h3_chance", 0.6f }, { 7, "scale", 8 },    { 13, "swing", 0.45f },
        { 2, "h2_vel", 82 },     { 2, "gate", 0.7f },    { 0, "gate", 0.85f },   { 1, "h4_on", 0 },
        { 14, "h3_dir", 3 },     { 8, "h1_speed", 1 },   { 11, "rate", 1 },      { 4, "h3_dir", 2 },
    };

    for (const auto& c : cases)
    {
        OrvikProcessor processor;
        processor.applyPreset (c.program);
        // A small tolerance, because a value may pass through the normalised 0 to 1 form and lose
        // its last bits.
        EXPECT_NEAR (rawValue (processor, c.id), c.value, 1e-6) << "program " << c.program << " " << c.id;
    }
}

TEST (FactoryPrograms, LoadingResetsWhatThePreviousProgramChanged)
{
    OrvikProcessor processor;
    // Program 10 sets glide to 0.35 and register to 1. Program 3 has to bring them back to 0 and
    // 2, so nothing may depend on which program was loaded before.
    processor.applyPreset (10);
    processor.applyPreset (3);
    EXPECT_FLOAT_EQ (rawValue (processor, "glide"), 0.0f);
    EXPECT_FLOAT_EQ (rawValue (processor, "register"), 2.0f);
    EXPECT_FLOAT_EQ (rawValue (processor, "h4_on"), 0.0f);
    EXPECT_FLOAT_EQ (rawValue (processor, "h4_speed"), 5.0f);
}

TEST (FactoryPrograms, WriterSetsHeadSettingsInOrderAndClampsNotes)
{
    // Keeps the ids in the order they arrive and drops the values, so this test fixes which
    // settings are written and in what order, not their amounts.
    struct RecordingTarget : ov::PresetTarget
    {
        juce::StringArray ids;
        void set (const juce::String& id, float) override { ids.add (id); }
    } target;
    ov::Score score;
    // The notes go into the score behind this pointer, so it is set before the writer is used.
    target.score = &score;
    ov::ProgramWriter writer (target);

    // The head index counts from 0, so 2 writes the "h3" ids. Five values yield six ids because
    // head() also switches the head on; headOff() writes the switch alone.
    writer.head (2, 4, 1, 1, 0.5f, 64);
    writer.headOff (3);
    EXPECT_EQ (target.ids, juce::StringArray ({ "h3_on", "h3_speed", "h3_dir", "h3_oct", "h3_chance", "h3_vel", "h4_on" }));

    // Notes are written one higher than the stored degree, with 0 for a rest, and clamped to -1 to
    // 14: 16 becomes 15 and then 14, 0 becomes -1, -2 becomes -3 and then -1, and 1 becomes 0. The
    // twelve steps after the list turn into rests.
    writer.notes ({ 16, 0, -2, 1 });
    EXPECT_EQ (degreesOf (score), (std::vector<int> { 14, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 }));
}

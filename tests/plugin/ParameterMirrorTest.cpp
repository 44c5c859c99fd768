// The mirror the audio thread reads its parameters from: every way a parameter can change reaches it,
// in the engine's types, also when the change is made on another thread while blocks run.
#include "ProcessorSettings.h"
#include "ProcessorTestAccess.h"
#include "plugin/OrvikProcessor.h"
#include "plugin/ParameterMirror.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// The reference side of every comparison: it goes round the mirror and loads the value JUCE keeps
// for the ID, in the parameter's own units rather than 0 to 1. The ID must exist, since JUCE
// returns null for an unknown one.
float raw (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    return state.getRawParameterValue (id)->load();
}

// The engine's view of one parameter, read by ID from the value-tree state's own raw value.
int wholeValue (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    // Choices and whole numbers are held as floats too, so they are rounded to get the engine's
    // int.
    return juce::roundToInt (raw (state, id));
}

bool switchValue (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    return raw (state, id) > 0.5f;
}

// Compares the mirror's snapshot with the raw values field by field, naming the first that differs.
void expectMirrorsRawValues (ov::ParameterMirror& mirror, juce::AudioProcessorValueTreeState& state,
                             const std::string& context)
{
    const auto& p = mirror.snapshotForBlock();
    EXPECT_EQ (p.root, wholeValue (state, "root")) << context;
    EXPECT_EQ (p.scale, wholeValue (state, "scale")) << context;
    EXPECT_EQ (p.registerIndex, wholeValue (state, "register")) << context;
    EXPECT_EQ (p.rate, wholeValue (state, "rate")) << context;
    EXPECT_EQ (p.steps, wholeValue (state, "steps")) << context;
    // Swing, gate, glide and each head's chance are compared for exact equality, so any rounding
    // or rescaling inside the mirror would fail.
    EXPECT_EQ (p.swing, raw (state, "swing")) << context;
    EXPECT_EQ (p.gate, raw (state, "gate")) << context;
    EXPECT_EQ (p.glide, raw (state, "glide")) << context;
    EXPECT_EQ (p.shift, wholeValue (state, "shift")) << context;
    EXPECT_EQ (p.shiftAt, wholeValue (state, "shiftAt")) << context;
    EXPECT_EQ (p.keys, switchValue (state, "keys")) << context;
    EXPECT_EQ (p.song, switchValue (state, "song")) << context;
    EXPECT_EQ (p.songEnd, wholeValue (state, "songEnd")) << context;

    for (int h = 0; h < ov::numHeads; ++h)
    {
        // Heads count from 0 here but from 1 in the IDs: heads[2] belongs to the h3_ parameters.
        const auto& head = p.heads[(size_t) h];
        const auto at = context + ", head " + std::to_string (h);
        EXPECT_EQ (head.on, switchValue (state, ov::headParamId (h, "on"))) << at;
        EXPECT_EQ (head.speed, wholeValue (state, ov::headParamId (h, "speed"))) << at;
        EXPECT_EQ (head.dir, wholeValue (state, ov::headParamId (h, "dir"))) << at;
        EXPECT_EQ (head.oct, wholeValue (state, ov::headParamId (h, "oct"))) << at;
        EXPECT_EQ (head.chance, raw (state, ov::headParamId (h, "chance"))) << at;
        EXPECT_EQ (head.vel, wholeValue (state, ov::headParamId (h, "vel"))) << at;
    }
}

// A value inside the parameter's range that differs from its current one.
float otherValue (juce::RangedAudioParameter& parameter)
{
    const float now = parameter.getValue();
    // Both targets lie well away from one half, so rounding cannot land back on the old value even
    // with two positions: a switch at 0 goes to 0.8, which is on, and one at 1 goes to 0.15, which
    // is off. The result is in own units, as setParameterOrFail takes it.
    return parameter.convertFrom0to1 (now < 0.5f ? 0.8f : 0.15f);
}
} // namespace

// All fields are compared after each single change, so a field wired to the wrong parameter shows
// up as well as one that is never updated.
TEST (ParameterMirror, EachParameterSetByTheHostReachesItsOwnField)
{
    OrvikProcessor processor;
    ov::ParameterMirror mirror (ProcessorTestAccess::parameters (processor));
    expectMirrorsRawValues (mirror, ProcessorTestAccess::parameters (processor), "fresh instance");

    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        ASSERT_NE (ranged, nullptr);
        ov::test::setParameterOrFail (processor, ranged->paramID, otherValue (*ranged));
        expectMirrorsRawValues (mirror, ProcessorTestAccess::parameters (processor), ranged->paramID.toStdString());
    }
}

TEST (ParameterMirror, ProgramsStatesAndShiftKeysReachIt)
{
    OrvikProcessor source;
    source.applyPreset (12);
    ov::test::setParameterOrFail (source, "swing", 0.4f);
    ov::test::setParameterOrFail (source, "h2_vel", 33);
    juce::MemoryBlock saved;
    source.getStateInformation (saved);

    OrvikProcessor processor;
    ov::ParameterMirror mirror (ProcessorTestAccess::parameters (processor));

    // These run in order on one processor, each starting from what the last one left. The shift
    // key must follow the state tree, which comes from a fresh instance and puts shift back to its
    // default of 0; one nudge down then gives the -1 expected at the end.
    const std::pair<const char*, std::function<void()>> changes[] = {
        { "program 7", [&] { processor.applyPreset (7); } },
        { "program 0", [&] { processor.applyPreset (0); } },
        { "host state", [&] { processor.setStateInformation (saved.getData(), (int) saved.getSize()); } },
        { "state tree", [&] { processor.applyStateTree (OrvikProcessor().buildStateTree()); } },
        { "shift key", [&] { processor.nudgeShift (-1); } },
    };

    for (const auto& [name, change] : changes)
    {
        change();
        expectMirrorsRawValues (mirror, ProcessorTestAccess::parameters (processor), name);
    }
    EXPECT_EQ (mirror.snapshotForBlock().shift, -1);
}

TEST (ParameterMirror, ADamagedValueReadsAsTheParametersDefault)
{
    OrvikProcessor processor;
    ov::ParameterMirror mirror (ProcessorTestAccess::parameters (processor));
    ov::test::setParameterOrFail (processor, "gate", 0.3f);
    // Reading 0.3 first proves that the mirror followed the parameter, so the 0.85 at the end
    // cannot be a default it never left.
    ASSERT_EQ (mirror.snapshotForBlock().gate, 0.3f);

    auto tree = processor.buildStateTree();
    // A ValueTree is a handle to shared data, so setting the property on the loop's copy changes
    // the tree itself.
    for (auto child : tree.getChildWithName ("PARAMS"))
        if (child["id"].toString() == "gate")
            child.setProperty ("value", "nan", nullptr);
    processor.applyStateTree (tree);

    // Without this the test could pass for nothing: a finite raw value would leave the mirror no
    // damage to replace.
    ASSERT_FALSE (std::isfinite (raw (ProcessorTestAccess::parameters (processor), "gate")));
    EXPECT_EQ (mirror.snapshotForBlock().gate, 0.85f);
}

TEST (ParameterMirror, ChangesMadeOnAnotherThreadWhileBlocksRunArriveWhole)
{
    OrvikProcessor processor;
    ov::ParameterMirror mirror (ProcessorTestAccess::parameters (processor));
    std::atomic<bool> writing { true };
    int velocityErrors = 0;

    // The writer moves one head's velocity through its range; the reader may see any value it wrote, but
    // never one it did not.
    std::thread writer ([&]
    {
        // Each round writes 1, 8, 15 and so on up to 127, so a written value minus 1 is a multiple
        // of 7.
        for (int round = 0; round < 50; ++round)
            for (int v = 1; v <= 127; v += 7)
                ov::test::setParameter (processor, "h3_vel", (float) v);
        // 42 is outside that series (41 leaves remainder 6), so finding it at the end shows that
        // the last write arrived.
        ov::test::setParameter (processor, "h3_vel", 42.0f);
        writing = false;
    });

    while (writing)
    {
        const int v = mirror.snapshotForBlock().heads[2].vel;
        // 96 is head C's default, which the reader may see before the first write; it is not in
        // the series either, as 95 leaves remainder 4.
        velocityErrors += (v == 42 || (v >= 1 && v <= 127 && (v - 1) % 7 == 0) || v == 96) ? 0 : 1;
    }
    // The join comes before the final reads so that no write can still be under way; destroying a
    // thread that was not joined would also end the program.
    writer.join();

    EXPECT_EQ (velocityErrors, 0);
    EXPECT_EQ (mirror.snapshotForBlock().heads[2].vel, 42);
    expectMirrorsRawValues (mirror, ProcessorTestAccess::parameters (processor), "after the writer");
}

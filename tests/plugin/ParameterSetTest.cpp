// The host-visible parameter set: order, IDs, names, ranges, defaults and value texts.
#include "ProcessorSettings.h"
#include "ProcessorTestAccess.h"
#include "plugin/OrvikProcessor.h"

#include <gtest/gtest.h>

namespace
{
// A row's position counts as much as its contents: the first test compares row i with the
// parameter the host sees at index i. The numbers are in the parameter's own units, not the host's
// 0 to 1, and for a choice they are indices into its list, so the scale default 2 is "Dorian".
struct ParameterRow
{
    const char* id;
    const char* name;
    float minimum;
    float maximum;
    float defaultValue;
};

// Host order: the globals, then heads A to D, then the heads' channels, which came later and so follow
// every parameter a saved session or automation lane may already point at.
const ParameterRow expectedParameters[] = {
    { "root", "Key", 0, 11, 0 },
    { "scale", "Scale", 0, 8, 2 },
    { "register", "Register", 0, 5, 2 },
    { "rate", "Rate", 0, 5, 3 },
    { "steps", "Length", 1, 16, 16 },
    { "swing", "Swing", 0, 1, 0 },
    { "gate", "Gate", 0.05f, 1, 0.85f },
    { "glide", "Glide", 0, 1, 0 },
    { "shift", "Shift", -14, 14, 0 },
    { "shiftAt", "Shift At", 0, 1, 0 },
    { "keys", "Keys Shift", 0, 1, 0 },
    { "song", "Song", 0, 1, 0 },
    { "songEnd", "Song End", 0, 1, 0 },
    { "h1_on", "Head A On", 0, 1, 1 },
    { "h1_speed", "Head A Speed", 0, 6, 3 },
    { "h1_dir", "Head A Direction", 0, 3, 0 },
    { "h1_oct", "Head A Octave", -2, 2, 0 },
    { "h1_chance", "Head A Chance", 0, 1, 1 },
    { "h1_vel", "Head A Velocity", 1, 127, 100 },
    { "h2_on", "Head B On", 0, 1, 1 },
    { "h2_speed", "Head B Speed", 0, 6, 4 },
    { "h2_dir", "Head B Direction", 0, 3, 0 },
    { "h2_oct", "Head B Octave", -2, 2, 1 },
    { "h2_chance", "Head B Chance", 0, 1, 1 },
    { "h2_vel", "Head B Velocity", 1, 127, 84 },
    { "h3_on", "Head C On", 0, 1, 1 },
    { "h3_speed", "Head C Speed", 0, 6, 2 },
    { "h3_dir", "Head C Direction", 0, 3, 1 },
    { "h3_oct", "Head C Octave", -2, 2, -1 },
    { "h3_chance", "Head C Chance", 0, 1, 1 },
    { "h3_vel", "Head C Velocity", 1, 127, 96 },
    { "h4_on", "Head D On", 0, 1, 1 },
    { "h4_speed", "Head D Speed", 0, 6, 5 },
    { "h4_dir", "Head D Direction", 0, 3, 2 },
    { "h4_oct", "Head D Octave", -2, 2, 0 },
    { "h4_chance", "Head D Chance", 0, 1, 1 },
    { "h4_vel", "Head D Velocity", 1, 127, 76 },
    { "h1_ch", "Head A Channel", 1, 16, 1 },
    { "h2_ch", "Head B Channel", 1, 16, 1 },
    { "h3_ch", "Head C Channel", 1, 16, 1 },
    { "h4_ch", "Head D Channel", 1, 16, 1 },
};

// Throws instead of handing back null, so callers can use the reference at once; GoogleTest
// reports the exception as a failure of the running test, with the wrong ID in its message.
juce::RangedAudioParameter& param (OrvikProcessor& p, const juce::String& id)
{
    auto* found = p.findParameter (id);
    if (found == nullptr)
        throw std::runtime_error ("no parameter " + id.toStdString());
    return *found;
}

// The value is in the parameter's own units. The text is read back from the parameter after the
// write, so it shows what the parameter holds, not what was asked for, and the processor keeps
// that value afterwards.
juce::String textOf (OrvikProcessor& p, const juce::String& id, float value)
{
    ov::test::setParameterOrFail (p, id, value);
    return param (p, id).getCurrentValueAsText();
}
} // namespace

TEST (ParameterSet, HostSeesThe41ParametersInOrderWithTheirIdsNamesRangesAndDefaults)
{
    OrvikProcessor processor;
    const auto& params = processor.getParameters();
    // Must stop the test on a mismatch, because the loop below indexes the table by the host's
    // index and one parameter too many would read past its end.
    ASSERT_EQ (params.size(), (int) std::size (expectedParameters));

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& row = expectedParameters[i];
        SCOPED_TRACE (row.id);
        // The host's list holds the base type, which knows neither ID nor range, so a parameter of
        // another kind fails here before the pointer is used.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), row.id);
        EXPECT_EQ (ranged->getName (100), row.name);
        // Audio Unit builds order parameters by this hint as well, so a different hint on one of
        // them could move it among the others there.
        EXPECT_EQ (ranged->getVersionHint(), 1);
        EXPECT_TRUE (ranged->isAutomatable());
        EXPECT_FALSE (ranged->isMetaParameter());
        // The unit is part of the value text ("85%", "+1 step"), so a label as well would make
        // hosts that append it show the unit twice.
        EXPECT_EQ (ranged->getLabel(), "");
        EXPECT_FLOAT_EQ (ranged->getNormalisableRange().start, row.minimum);
        EXPECT_FLOAT_EQ (ranged->getNormalisableRange().end, row.maximum);
        // The default comes back normalised and has to be converted: on a linear range of -14 to
        // 14 a default of 0 is 0.5. Neighbouring floats near 100 lie further than 1e-6 apart, so a
        // velocity default must return exactly, while 0.85 has room for rounding.
        EXPECT_NEAR (ranged->convertFrom0to1 (ranged->getDefaultValue()), row.defaultValue, 1e-6);
    }
}

TEST (ParameterSet, ChoiceParametersOfferTheirTextsInIndexOrder)
{
    OrvikProcessor processor;
    // A choice's value is its index, so a text inserted or moved within a list changes the meaning
    // of values already stored: rate 4 is "1/16T" because four texts come before it.
    const std::pair<const char*, juce::StringArray> choices[] = {
        { "root", { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" } },
        { "scale", { "Major", "Minor", "Dorian", "Phrygian", "Lydian", "Mixolydian", "Harmonic Minor", "Major Pent", "Minor Pent" } },
        { "register", { "C0", "C1", "C2", "C3", "C4", "C5" } },
        { "rate", { "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32" } },
        { "shiftAt", { "Next step", "Next bar" } },
        { "songEnd", { "Loop", "Hold last" } },
        { "h3_speed", { "1/4x", "1/3x", "1/2x", "1x", "2x", "3x", "4x" } },
        { "h4_dir", { "Forward", "Backward", "Ping-pong", "Random" } },
    };

    for (const auto& [id, texts] : choices)
    {
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (processor.findParameter (id));
        ASSERT_NE (choice, nullptr) << id;
        // Compares the list itself; the loop below then selects every index and reads the
        // displayed text, so list and display cannot drift apart.
        EXPECT_EQ (choice->choices, texts) << id;
        for (int i = 0; i < texts.size(); ++i)
            EXPECT_EQ (textOf (processor, id, (float) i), texts[i]) << id;
    }
}

TEST (ParameterSet, ValueTextsFollowEachKindsRule)
{
    OrvikProcessor processor;
    // Shift and octave carry a plus sign above zero, and "step" is singular at both 1 and -1 but
    // not at 0. Percentages are rounded to whole numbers with ties going to the even one: 0.125 is
    // 12.5 and gives 12, 0.375 is 37.5 and gives 38.
    const struct
    {
        const char* id;
        float value;
        const char* text;
    } cases[] = {
        { "shift", -14, "-14 steps" }, { "shift", -1, "-1 step" },  { "shift", 0, "0 steps" },
        { "shift", 1, "+1 step" },     { "shift", 14, "+14 steps" }, { "h1_oct", 0, "0 oct" },
        { "h1_oct", 1, "+1 oct" },     { "h2_oct", -2, "-2 oct" },  { "gate", 0.85f, "85%" },
        { "gate", 0.05f, "5%" },       { "swing", 0.125f, "12%" },  { "swing", 0.375f, "38%" },
        { "h1_chance", 1.0f, "100%" }, { "steps", 7, "7" },         { "h4_vel", 127, "127" },
        { "h1_ch", 1, "1" },           { "h3_ch", 16, "16" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (textOf (processor, c.id, c.value), c.text) << c.id << " = " << c.value;
}

TEST (ParameterSet, GateCannotGoBelowFivePercent)
{
    OrvikProcessor processor;
    // Zero lies below the range's start of 0.05, so the write is expected to land on that limit.
    ov::test::setParameterOrFail (processor, "gate", 0.0f);
    EXPECT_FLOAT_EQ (processor.getRawParameterValue ("gate")->load(), 0.05f);
}

TEST (ParameterSet, TypedPercentIsReadAsAPlainNumberAndClampedByTheRange)
{
    OrvikProcessor processor;
    auto& swing = param (processor, "swing");
    // The text is read in the parameter's own units, where swing runs from 0 to 1: "50" means 50,
    // not one half, and is clamped to 1.
    swing.setValueNotifyingHost (swing.getValueForText ("50"));
    EXPECT_FLOAT_EQ (processor.getRawParameterValue ("swing")->load(), 1.0f);
}

TEST (ParameterSet, RawValuesAreInTheParametersOwnUnits)
{
    OrvikProcessor processor;
    // One choice, one switch and one signed number. If the raw value were normalised, a shift of
    // -3 on a linear -14 to 14 range would read about 0.39.
    ov::test::setParameterOrFail (processor, "rate", 4);
    ov::test::setParameterOrFail (processor, "keys", 1);
    ov::test::setParameterOrFail (processor, "shift", -3);
    EXPECT_FLOAT_EQ (processor.getRawParameterValue ("rate")->load(), 4.0f);
    EXPECT_FLOAT_EQ (processor.getRawParameterValue ("keys")->load(), 1.0f);
    EXPECT_FLOAT_EQ (processor.getRawParameterValue ("shift")->load(), -3.0f);
}

// A host may write any normalised value into a switch; it is on from one half up and reports, stores and
// restores exactly 0 or 1.
TEST (ParameterSet, SwitchesHoldZeroOrOneWhateverTheHostWrites)
{
    // 0.4999 and 0.5 pin the threshold from both sides; 0.538 and 0.425 would come back unchanged
    // from a parameter that does not snap.
    const struct
    {
        float written;
        float held;
    } cases[] = { { 0.538f, 1.0f }, { 0.425f, 0.0f }, { 0.5f, 1.0f }, { 0.4999f, 0.0f }, { 0.0f, 0.0f }, { 1.0f, 1.0f } };

    // The two-entry choices shiftAt and songEnd also run from 0 to 1 but are not switches, so they
    // are not listed.
    for (const auto* id : { "keys", "song", "h1_on", "h2_on", "h3_on", "h4_on" })
    {
        for (const auto& c : cases)
        {
            // A new processor for every write, so a held value cannot be left over from the case
            // before.
            OrvikProcessor processor;
            auto& p = param (processor, id);
            p.setValueNotifyingHost (c.written);
            // The same number must show in three places: what the host reads back, the raw value
            // and the stored tree. One expected value serves all three because a switch's own
            // range is also 0 to 1.
            EXPECT_EQ (p.getValue(), c.held) << id << " written " << c.written;
            EXPECT_EQ (processor.getRawParameterValue (id)->load(), c.held) << id;
            EXPECT_EQ ((float) ProcessorTestAccess::parameters (processor).copyState().getChildWithProperty ("id", id)["value"], c.held) << id;
        }
    }
}

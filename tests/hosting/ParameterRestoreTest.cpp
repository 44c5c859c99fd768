// Host-side parameter values survive state save and restore: whatever normalised value a host writes
// (for a switch 0.538, say), after restoring a saved state every parameter reads back exactly what it
// held when that state was saved, and a switch reads 0 or 1.
#include "HostOperations.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace ov::hosting;

constexpr float tolerance = 1.0e-6f;

// How many legal values a parameter has, or 0 for a knob. Switches and choices tell the host; the whole
// numbers present themselves as continuous, so their ranges are listed here.
int legalValues (const juce::AudioProcessorParameter& p)
{
    const auto name = p.getName (100);
    if (name == "Length")
        return 16;
    if (name == "Shift")
        return 29;
    if (name.endsWith (" Octave"))
        return 5;
    if (name.endsWith (" Velocity"))
        return 127;
    if (name.endsWith (" Channel"))
        return 16;

    const int steps = p.getNumSteps();
    return p.isDiscrete() && steps >= 2 && steps < juce::AudioProcessor::getDefaultNumParameterSteps() ? steps : 0;
}

// What a parameter holds after a host writes `v`: switches, choices and whole numbers move to their
// nearest legal value (from one half up), knobs keep the value.
float heldValue (const juce::AudioProcessorParameter& p, float v)
{
    v = juce::jlimit (0.0f, 1.0f, v);
    const int count = legalValues (p);
    if (count < 2)
        return v;
    const auto last = (float) (count - 1);
    return std::floor (v * last + 0.5f) / last;
}

std::vector<float> readAll (juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;
    for (auto* p : plugin.getParameters())
        values.push_back (p->getValue());
    return values;
}

// Compares what the host reads now with what it read when the state was saved; returns the mismatches.
juce::StringArray mismatches (juce::AudioPluginInstance& plugin, const std::vector<float>& expected)
{
    juce::StringArray found;
    const auto& params = plugin.getParameters();
    for (int i = 0; i < params.size(); ++i)
    {
        const float now = params[i]->getValue();
        if (std::abs (now - expected[(size_t) i]) > tolerance)
            found.add (params[i]->getName (100) + " reads " + juce::String (now, 6) + ", held "
                       + juce::String (expected[(size_t) i], 6) + " when saved");
    }
    return found;
}

class ParameterRestore : public ::testing::TestWithParam<Format>
{
};
} // namespace

// As a validator does it: for each parameter, note its value, write a random one, restore the state
// taken at the start, and expect the noted value back.
TEST_P (ParameterRestore, EachParameterComesBackAfterARandomWriteAndARestore)
{
    auto plugin = loadBuiltPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 256);
    juce::Random random (20240611);

    // Leave odd values behind first, as earlier tests of a validator run do.
    writeRandomValues (*plugin, random);

    const auto original = saveState (*plugin);
    restoreState (*plugin, original);

    for (auto* p : plugin->getParameters())
    {
        if (p == plugin->getBypassParameter())
            continue;

        const float before = p->getValue();
        p->setValueNotifyingHost (random.nextFloat());
        processOneBlock (*plugin);
        restoreState (*plugin, original);
        EXPECT_NEAR (p->getValue(), before, tolerance) << p->getName (100) << " not restored";
    }
}

// A validator's restore check exactly as it runs it: for each parameter, note what the host reads, write
// a random value, restore the state taken at the start and read the parameter back at once, with no block
// in between. The plug-in holds the restored state at once: the state the host saves right after the
// restore is the one it restored. A VST3 host reads the noted value back. JUCE's LV2 host learns a
// property's value only from the plug-in's patch:Set, written in a block (Orvik reports every parameter
// on a restore), so before its next block it reads back its own write; the same host reads back every
// parameter of a plug-in whose parameters are control ports, which it restores itself. JUCE's LV2 layer
// makes every parameter a property, so for the LV2 bundle the host's reading is not checked here.
TEST_P (ParameterRestore, AValidatorsCheckWithNoBlockAfterTheRestore)
{
    auto plugin = loadBuiltPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 256);
    juce::Random random (7);
    writeRandomValues (*plugin, random);
    const auto original = saveState (*plugin);
    restoreState (*plugin, original);

    for (auto* p : plugin->getParameters())
    {
        if (p == plugin->getBypassParameter() || ! p->isAutomatable())
            continue;

        const float before = p->getValue();
        p->setValue (random.nextFloat());
        plugin->setStateInformation (original.getData(), (int) original.getSize());

        EXPECT_TRUE (saveState (*plugin) == original) << p->getName (100) << ": the state saved after the restore differs";
        if (GetParam() == Format::vst3)
            EXPECT_NEAR (p->getValue(), before, tolerance) << p->getName (100) << " not restored";
    }
}

// Random host-side writes (switches get values between 0 and 1), blocks, saves and restores in random
// order; after every restore each parameter must read what it held when that state was saved.
TEST_P (ParameterRestore, RandomHostOperationsAlwaysRestoreWhatWasSaved)
{
    for (int seed = 1; seed <= 8; ++seed)
    {
        auto plugin = loadBuiltPlugin (GetParam());
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (48000.0, 256);
        juce::Random random (seed);
        const auto& params = plugin->getParameters();

        struct Saved
        {
            juce::MemoryBlock data;
            std::vector<float> values;
        };
        std::vector<Saved> saved { { saveState (*plugin), readAll (*plugin) } };
        auto held = saved.front().values;

        for (int op = 0; op < 300; ++op)
        {
            const int kind = random.nextInt (100);
            if (kind < 55)
            {
                // The host's own bypass switch is not part of the plug-in's state.
                const int index = random.nextInt (params.size());
                if (params[index] == plugin->getBypassParameter())
                    continue;

                const float v = random.nextFloat();
                params[index]->setValueNotifyingHost (v);
                held[(size_t) index] = heldValue (*params[index], v);

                // JUCE's LV2 host hands a written value to the plug-in in its next block, even after a state
                // restore in between; a block right away keeps the order of the operations.
                if (GetParam() == Format::lv2)
                    processOneBlock (*plugin);
            }
            else if (kind < 65)
            {
                processOneBlock (*plugin);
            }
            else if (kind < 80)
            {
                saved.push_back ({ saveState (*plugin), held });
            }
            else
            {
                const auto& state = saved[(size_t) random.nextInt ((int) saved.size())];
                restoreState (*plugin, state.data);
                const auto wrong = mismatches (*plugin, state.values);
                ASSERT_TRUE (wrong.isEmpty()) << formatName (GetParam()) << ", seed " << seed << ", operation " << op
                                              << ": " << wrong.joinIntoString ("; ");
                held = state.values;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, ParameterRestore, ::testing::ValuesIn (allFormats),
                          [] (const auto& info) { return formatName (info.param).toStdString(); });

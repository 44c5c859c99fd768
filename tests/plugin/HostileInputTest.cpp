#include "ProcessorHarness.h"
#include "TemporaryHome.h"
#include "plugin/OrvikProcessor.h"

#include <gtest/gtest.h>

namespace ov
{
namespace
{
juce::Array<juce::File> seedsOf (const char* target)
{
    auto seeds = juce::File (ORVIK_FUZZ_CORPUS_DIR).getChildFile (target).findChildFiles (juce::File::findFiles, false, "*");
    seeds.sort();
    return seeds;
}

// The inputs the fuzzers start from (real states and presets, cut and damaged ones) replayed in the
// ordinary build: none may crash, and the processor must restore a good state exactly afterwards.
TEST (HostileInput, EveryStateSeedLeavesTheProcessorWhole)
{
    fuzz::ProcessorHarness harness;
    ASSERT_FALSE (seedsOf ("state").isEmpty());

    for (const auto& seed : seedsOf ("state"))
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (seed.loadFileAsData (bytes));
        harness.processor().setStateInformation (bytes.getData(), (int) bytes.getSize());
        harness.playBlocks();
        EXPECT_TRUE (harness.referenceRestores()) << seed.getFileName();
    }
}

TEST (HostileInput, EveryPresetSeedLeavesTheProcessorWhole)
{
    fuzz::ProcessorHarness harness;
    ASSERT_FALSE (seedsOf ("preset").isEmpty());

    for (const auto& seed : seedsOf ("preset"))
    {
        harness.processor().loadUserPreset (seed);
        harness.playBlocks();
        EXPECT_TRUE (harness.referenceRestores()) << seed.getFileName();
    }
}

TEST (HostileInput, DamagedPresetSeedsAreRefused)
{
    fuzz::ProcessorHarness harness;

    for (const auto* name : { "cut-half.orvik", "cut-in-root-tag.orvik", "params-root.orvik" })
        EXPECT_FALSE (harness.processor().loadUserPreset (juce::File (ORVIK_FUZZ_CORPUS_DIR).getChildFile ("preset").getChildFile (name))) << name;
}

//==============================================================================
// Host state bytes around a given XML text, as JUCE's binary wrapper lays them out.
juce::MemoryBlock wrapState (const juce::MemoryBlock& xmlText)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt ((int) xmlText.getSize());
    out.write (xmlText.getData(), xmlText.getSize());
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock savedStateXml (OrvikProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return { static_cast<const char*> (state.getData()) + 8, state.getSize() - 9 };
}

// Invalid UTF-8 inside an attribute made JUCE's XML parser read past the end of its text buffer
// (found by the state fuzzer); such state data must be refused without touching the processor.
TEST (HostileInput, InvalidUtf8InHostStateIsRefused)
{
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    OrvikProcessor source, target;
    source.applyPreset (7);

    auto text = savedStateXml (source);
    const auto valueAt = text.toString().indexOf ("value=\"") + 7;
    ASSERT_GT (valueAt, 7);
    for (int i = 0; i < 4; ++i)
        text[(size_t) (valueAt + i)] = (char) 0xff;

    const auto before = target.buildStateTree();
    const auto revision = target.getStateRevision();
    const auto bytes = wrapState (text);
    target.setStateInformation (bytes.getData(), (int) bytes.getSize());

    EXPECT_TRUE (target.buildStateTree().isEquivalentTo (before));
    EXPECT_EQ (target.getStateRevision(), revision);
}

TEST (HostileInput, InvalidUtf8PresetFileIsRefused)
{
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    const test::TemporaryHome home;
    OrvikProcessor processor;
    ASSERT_TRUE (processor.saveUserPreset ("Broken"));
    const auto file = OrvikProcessor::getPresetsFolder().getChildFile ("Broken.orvik");

    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    const auto at = bytes.toString().indexOf ("presetName=\"") + 12;
    bytes[(size_t) at] = (char) 0xfe;
    bytes[(size_t) at + 1] = (char) 0xff;
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    const auto revision = processor.getStateRevision();
    EXPECT_FALSE (processor.loadUserPreset (file));
    EXPECT_EQ (processor.getStateRevision(), revision);
}

// JUCE's parser accepts a document that stops inside the root's start tag; a host state cut there
// applied defaults for everything after the cut.
TEST (HostileInput, HostStateCutInsideTheRootTagIsRefused)
{
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    OrvikProcessor source, target;
    source.applyPreset (7);

    const auto text = savedStateXml (source).toString();
    const auto cut = text.substring (0, text.indexOf ("presetIndex"));
    const auto bytes = wrapState ({ cut.toRawUTF8(), cut.getNumBytesAsUTF8() });
    const auto revision = target.getStateRevision();
    target.setStateInformation (bytes.getData(), (int) bytes.getSize());

    EXPECT_EQ (target.getStateRevision(), revision);
    EXPECT_EQ (target.getPresetName(), OrvikProcessor().getPresetName());
}

// A processing instruction inside an element sent JUCE's XML parser into an endless loop (found by the
// state fuzzer as a hang); so did a DTD whose entities refer to each other (found by the preset fuzzer).
TEST (HostileInput, ProcessingInstructionInHostStateDoesNotHangAndChangesNothing)
{
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    OrvikProcessor processor;
    const juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ORVIK presetName=\"pi\"><?x?>a</ORVIK>";
    const auto bytes = wrapState ({ text.toRawUTF8(), text.getNumBytesAsUTF8() });
    const auto revision = processor.getStateRevision();

    processor.setStateInformation (bytes.getData(), (int) bytes.getSize());

    EXPECT_EQ (processor.getStateRevision(), revision);
}

TEST (HostileInput, PresetWithEntitiesReferringToEachOtherDoesNotHang)
{
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    const test::TemporaryHome home;
    OrvikProcessor processor;
    const auto file = home.folder().getChildFile ("loop.orvik");
    ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\"?>\n<!DOCTYPE ORVIK [<!ENTITY a \"'b;&b;\"><!ENTITY b \"&a;\">]>\n"
                                       "<ORVIK presetName=\"&a;\"><Score deg=\"&a;\"/></ORVIK>"));

    EXPECT_FALSE (processor.loadUserPreset (file));
}

// A parameter value with a ten-digit exponent overflowed an int inside JUCE's number parser (undefined
// behaviour, found by the preset fuzzer); such text cannot come from Orvik and is refused.
TEST (HostileInput, NumberWithHugeExponentIsRefused)
{
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    const test::TemporaryHome home;
    OrvikProcessor processor;
    ASSERT_TRUE (processor.saveUserPreset ("Exponent"));
    const auto file = OrvikProcessor::getPresetsFolder().getChildFile ("Exponent.orvik");
    const auto text = file.loadFileAsString();
    const auto gateValue = text.fromFirstOccurrenceOf ("id=\"gate\" value=\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
    ASSERT_TRUE (gateValue.isNotEmpty());

    const std::pair<const char*, bool> cases[] { { "0.E8500000238418579", false }, { "8.5e-000000002", true }, { "1e999999999", true } };

    for (const auto& [value, accepted] : cases)
    {
        const auto edited = text.replace ("id=\"gate\" value=\"" + gateValue, "id=\"gate\" value=\"" + juce::String (value));
        ASSERT_TRUE (file.replaceWithText (edited));
        EXPECT_EQ (processor.loadUserPreset (file), accepted) << value;

        const auto revision = processor.getStateRevision();
        const auto bytes = wrapState ({ edited.toRawUTF8(), edited.getNumBytesAsUTF8() });
        processor.setStateInformation (bytes.getData(), (int) bytes.getSize());
        EXPECT_EQ (processor.getStateRevision(), revision + (accepted ? 1 : 0)) << value;
    }
}

} // namespace
} // namespace ov

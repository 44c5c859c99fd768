// The built plug-in as a VST3 host sees it: identity, parameters, notes under a playing transport,
// and state saved and restored through the host interface.
#include "HostPlayer.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{
using namespace ov::hosting;

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* p : plugin.getParameters())
        if (p->getName (100) == name)
            return p;
    return nullptr;
}

// Plays `blocks` blocks of 480 samples at 48 kHz, 120 bpm, from position 0.
std::vector<NoteEvent> play (juce::AudioPluginInstance& plugin, int blocks)
{
    return playTransport (plugin, HostTransport {}, (juce::int64) blocks * 480).notes;
}
} // namespace

TEST (Vst3Host, BundleDescribesAnInstrumentByQuillmoss)
{
    const auto d = describeBuiltPlugin (Format::vst3);
    ASSERT_NE (d, nullptr);
    EXPECT_EQ (d->name, "Orvik");
    EXPECT_EQ (d->manufacturerName, "Quillmoss");
    EXPECT_EQ (d->version, "1.1.0");
    EXPECT_TRUE (d->isInstrument);
    EXPECT_TRUE (d->category.contains ("Instrument"));
    EXPECT_TRUE (d->category.contains ("Generator"));
}

// The identity a host keeps in its sessions: JUCE's host forms it from the VST3 class ID (made from the
// codes "Qmos" and "Orvk") in its platform-neutral byte order, so it is the same on every platform and a
// session moves between them. (The ID from the class ID's bytes as they lie in memory differs: Windows
// lays a class ID out as a COM GUID.)
TEST (Vst3Host, TheClassIdentityIsTheOneHostsKeep)
{
    const auto d = describeBuiltPlugin (Format::vst3);
    ASSERT_NE (d, nullptr);
    EXPECT_EQ (d->uniqueId, 2048591586);
}

TEST (Vst3Host, HostSeesThe41ParametersWithNoMidiControllerEmulation)
{
    auto plugin = loadBuiltPlugin (Format::vst3);
    ASSERT_NE (plugin, nullptr);

    juce::StringArray names;
    for (auto* p : plugin->getParameters())
        if (p != plugin->getBypassParameter())
            names.add (p->getName (100));

    ASSERT_EQ (names.size(), 41) << names.joinIntoString (", ");
    EXPECT_EQ (names[0], "Key");
    EXPECT_EQ (names[4], "Length");
    EXPECT_EQ (names[12], "Song End");
    EXPECT_EQ (names[13], "Head A On");
    EXPECT_EQ (names[36], "Head D Velocity");
    EXPECT_EQ (names[37], "Head A Channel") << "the channels follow every parameter that came before them";
    EXPECT_EQ (names[40], "Head D Channel");
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_TRUE (plugin->producesMidi());
}

TEST (Vst3Host, PlaysTheFirstProgramsNotesFromTheHostTransport)
{
    auto plugin = loadBuiltPlugin (Format::vst3);
    ASSERT_NE (plugin, nullptr);
    const auto events = play (*plugin, 200); // two seconds: one bar of 4/4 at 120 bpm

    // At position 0 heads A, B and D play step 0 (degree 7 in C Dorian from C2): 60, 72 one octave up, and 60
    // again, which first releases the shared pitch. Head C reads step 16 backwards, a rest.
    ASSERT_GE (events.size(), 4u);
    EXPECT_TRUE (events[0].on && events[0].sample == 0 && events[0].note == 60 && events[0].velocity == 100);
    EXPECT_TRUE (events[1].on && events[1].sample == 0 && events[1].note == 72 && events[1].velocity == 84);
    EXPECT_TRUE (! events[2].on && events[2].sample == 0 && events[2].note == 60);
    EXPECT_TRUE (events[3].on && events[3].sample == 0 && events[3].note == 60 && events[3].velocity == 76);

    // Head A (velocity 100) plays the eleven notes (five of the sixteen steps are rests) of the default score, each on the
    // 6000-sample sixteenth-note grid of the host timeline.
    int headANotes = 0;
    for (const auto& e : events)
        if (e.on && e.velocity == 100)
        {
            EXPECT_EQ (e.sample % 6000, 0) << "note " << e.note;
            ++headANotes;
        }
    EXPECT_EQ (headANotes, 11);
}

TEST (Vst3Host, StateSavedThroughTheHostRestoresInANewInstance)
{
    auto first = loadBuiltPlugin (Format::vst3);
    ASSERT_NE (first, nullptr);
    auto* length = findParameter (*first, "Length");
    auto* chance = findParameter (*first, "Head B Chance");
    ASSERT_NE (length, nullptr);
    ASSERT_NE (chance, nullptr);
    length->setValueNotifyingHost (length->getValueForText ("5"));
    chance->setValueNotifyingHost (0.25f);

    juce::MemoryBlock saved;
    first->getStateInformation (saved);
    const auto firstNotes = play (*first, 50);

    auto second = loadBuiltPlugin (Format::vst3);
    ASSERT_NE (second, nullptr);
    second->setStateInformation (saved.getData(), (int) saved.getSize());

    EXPECT_EQ (findParameter (*second, "Length")->getCurrentValueAsText(), "5");
    EXPECT_NEAR (findParameter (*second, "Head B Chance")->getValue(), 0.25f, 1e-6);

    const auto secondNotes = play (*second, 50);
    ASSERT_EQ (firstNotes.size(), secondNotes.size());
    for (size_t i = 0; i < firstNotes.size(); ++i)
    {
        EXPECT_EQ (firstNotes[i].sample, secondNotes[i].sample);
        EXPECT_EQ (firstNotes[i].note, secondNotes[i].note);
    }
}

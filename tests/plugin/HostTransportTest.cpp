/*
 * Checks how the processor reads the host's play head: position, tempo, time signature, or no play
 * head at all. Each test changes the position held by the fixture, processes a block and then
 * reads the engine status, the shown tempo or the MIDI output. The values take effect only through
 * processBlock, so they have to be set before it.
 */
#include "ProcessorSettings.h"
#include "ProcessorTestAccess.h"
#include "render/TransportPlayHead.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Sets up a playing transport and a score in which the first head has a note ready at step 0.
class HostTransport : public ::testing::Test
{
protected:
    // Must come before the processor, which is built after JUCE is initialised and destroyed
    // before it shuts down.
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    OrvikProcessor processor;
    ov::render::TransportPlayHead playHead;
    juce::AudioBuffer<float> audio { 2, 512 };
    juce::MidiBuffer midi;

    void SetUp() override
    {
        playHead.position().setIsPlaying (true);
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (48000.0, 512);
        set ("h1_on", 1);
        set ("h1_chance", 1.0f);
        for (int step = 0; step < ov::numSteps; ++step)
        {
            // Steps 0 to 14 get degrees 0 to 14 and step 15 gets 0 again. With all steps on and
            // the chances at full, the expected note does not hang on luck.
            ProcessorTestAccess::score (processor).degree[(size_t) step].store (step % 15);
            ProcessorTestAccess::score (processor).stepOn[(size_t) step].store (true);
            ProcessorTestAccess::score (processor).layer[ov::layerChance][(size_t) step].store (1.0f);
        }
    }

    void set (const juce::String& id, float value) { EXPECT_TRUE (ov::test::setParameter (processor, id, value)) << id; }

    int processBlock (int numSamples)
    {
        // The last argument keeps the allocated memory when a block is smaller. Sizes should stay
        // within the 512 samples announced in SetUp.
        audio.setSize (2, numSamples, false, false, true);
        processor.processBlock (audio, midi);
        int noteOns = 0;
        for (const auto metadata : midi)
            noteOns += metadata.getMessage().isNoteOn() ? 1 : 0;
        return noteOns;
    }

    const ov::EngineStatus& status() const { return processor.getEngineStatus(); }
};

TEST_F (HostTransport, PlayingPositionPlaysFromItsStepAtOffsetZero)
{
    playHead.position().setBpm (120.0);
    playHead.position().setPpqPosition (0.0);
    EXPECT_GT (processBlock (512), 0);
    EXPECT_TRUE (status().running.load());
    EXPECT_EQ (status().headStep[0].load(), 0);
    EXPECT_EQ (midi.getFirstEventTime(), 0);
}

TEST_F (HostTransport, ShownTempoFallsBackTo120)
{
    // A missing tempo, NaN and values up to 1.0 show 120, while 1.5 is shown as it is.
    const struct
    {
        juce::Optional<double> bpm;
        double shown;
    } cases[] = { { juce::nullopt, 120.0 }, { 1.0, 120.0 }, { 0.5, 120.0 }, { -90.0, 120.0 },
                  { std::nan (""), 120.0 }, { 1.5, 1.5 }, { 97.25, 97.25 } };
    for (const auto& c : cases)
    {
        playHead.position().setBpm (c.bpm);
        playHead.position().setPpqPosition (0.0);
        processBlock (64);
        EXPECT_DOUBLE_EQ (processor.getShownTempo(), c.shown);
    }
}

TEST_F (HostTransport, TimeSignatureSetsTheBarLengthForTheSongChain)
{
    // Two one-bar slots: the bar that starts at 3.5 quarters in 7/8 is already slot 2; in 4/4 it is not.
    set ("song", 1);
    ProcessorTestAccess::score (processor).songBars[0].store (1);
    ProcessorTestAccess::score (processor).songBars[1].store (1);
    ProcessorTestAccess::score (processor).songShift[1].store (2);

    // A bar lasts numerator * 4 / denominator quarters: 3.5 in 7/8 and 3 in 6/8, so position 3.5
    // is in the second bar, slot index 1. In 4/4 it is still in the first. A zero in either place,
    // or no signature, gives the same slot as 4/4.
    const struct
    {
        juce::Optional<juce::AudioPlayHead::TimeSignature> signature;
        int slot;
    } cases[] = { { juce::AudioPlayHead::TimeSignature { 7, 8 }, 1 }, { juce::AudioPlayHead::TimeSignature { 4, 4 }, 0 },
                  { juce::AudioPlayHead::TimeSignature { 6, 8 }, 1 }, { juce::AudioPlayHead::TimeSignature { 7, 0 }, 0 },
                  { juce::AudioPlayHead::TimeSignature { 0, 4 }, 0 }, { juce::nullopt, 0 } };
    for (const auto& c : cases)
    {
        playHead.position().setBpm (120.0);
        playHead.position().setPpqPosition (3.5);
        playHead.position().setTimeSignature (c.signature);
        processBlock (64);
        EXPECT_EQ (status().songSlot.load(), c.slot)
            << (c.signature ? juce::String (c.signature->numerator) + "/" + juce::String (c.signature->denominator) : juce::String ("none"));
    }
}

TEST_F (HostTransport, NoPlayHeadMeansStopped)
{
    // The play head itself still says it is playing, as SetUp left it; taking it away is what
    // stops the engine.
    processor.setPlayHead (nullptr);
    EXPECT_EQ (processBlock (512), 0);
    EXPECT_FALSE (status().running.load());
    EXPECT_DOUBLE_EQ (processor.getShownTempo(), 120.0);
}

} // namespace

// The processor as the host sees it: identity, buses, programs, nudgeShift, transport reading.
#include "ProcessorTestAccess.h"
#include "render/RenderSession.h"
#include "render/TransportPlayHead.h"
#include "ProcessorSettings.h"
#include "plugin/OrvikProcessor.h"
#include "programs/FactoryPrograms.h"

#include <gtest/gtest.h>

namespace
{
// Counts the change gestures the host is told about.
struct GestureCounter : juce::AudioProcessorListener
{
    int begins = 0;
    int ends = 0;

    // These two are pure virtual in the JUCE listener and must exist; the gesture callbacks below
    // are optional overrides.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ends; }
};

// Gives the value in the parameter's own units, not 0 to 1. The id must exist, since JUCE returns
// a null pointer for an unknown one.
float rawValue (OrvikProcessor& p, const char* id)
{
    return p.getRawParameterValue (id)->load();
}

juce::AudioProcessor::BusesLayout outputLayout (const juce::AudioChannelSet& set)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (set);
    return layout;
}
} // namespace

TEST (Processor, IdentityAndHostFacingAnswers)
{
    OrvikProcessor processor;
    EXPECT_EQ (processor.getName(), "Orvik");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_TRUE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor.getBusCount (true), 0);
    // Fatal on failure, because the next lines dereference bus 0.
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
}

TEST (Processor, OnlyMonoOrStereoOutputLayoutsAreAccepted)
{
    OrvikProcessor processor;
    EXPECT_TRUE (processor.checkBusesLayoutSupported (outputLayout (juce::AudioChannelSet::mono())));
    EXPECT_TRUE (processor.checkBusesLayoutSupported (outputLayout (juce::AudioChannelSet::stereo())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (outputLayout (juce::AudioChannelSet::create5point1())));
    // An empty layout has no output bus, which cannot match the processor's single output.
    EXPECT_FALSE (processor.checkBusesLayoutSupported (juce::AudioProcessor::BusesLayout {}));
}

TEST (Processor, HostProgramInterfaceOffersOneProgramNamedOrvik)
{
    OrvikProcessor processor;
    // Program 5 is loaded first so that a host call which really switched or renamed programs
    // would show up in the index or name below.
    processor.applyPreset (5);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    // Index 3 lies outside the single program offered, yet the answer is the same name.
    EXPECT_EQ (processor.getProgramName (3), "Orvik");
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Orvik");
    EXPECT_EQ (processor.getPresetIndex(), 5);
    EXPECT_EQ (processor.getPresetName(), "Dub Chord Drift");
}

TEST (Processor, NudgeShiftMovesByOneAndAlwaysSendsAGesture)
{
    // The range ends at -14 and 14. Starting at 14, a nudge of +1 stays at 14, while 13 still
    // reaches 14. The gesture is expected in the clamped cases too, although the value does not
    // move.
    const struct
    {
        float start;
        int delta;
        float expected;
    } cases[] = { { 0, 1, 1 }, { 0, -1, -1 }, { 14, 1, 14 }, { -14, -1, -14 }, { 13, 1, 14 } };

    for (const auto& c : cases)
    {
        OrvikProcessor processor;
        ov::test::setParameterOrFail (processor, "shift", c.start);
        GestureCounter gestures;
        // Attached only after the start value is set, so that write cannot add to the counts.
        processor.addListener (&gestures);
        processor.nudgeShift (c.delta);
        // The counter is declared after the processor and dies first, so it has to be detached
        // before the scope ends.
        processor.removeListener (&gestures);

        EXPECT_FLOAT_EQ (rawValue (processor, "shift"), c.expected) << c.start << " + " << c.delta;
        EXPECT_EQ (gestures.begins, 1);
        EXPECT_EQ (gestures.ends, 1);
    }
}

TEST (Processor, ANewInstanceStartsOnProgramZero)
{
    OrvikProcessor processor;
    EXPECT_EQ (processor.getPresetIndex(), 0);
    EXPECT_EQ (processor.getPresetName(), "Orvik");
    EXPECT_EQ (processor.getEditLayer(), 0);
    EXPECT_EQ (processor.getStateRevision(), 1);
    EXPECT_EQ (processor.getShownTempo(), 120.0);
}

// Parameter changes differ from score edits here: dice, clear and rotate set the index to -1,
// whereas a changed gate or shift leaves it at 2.
TEST (Processor, ChangingAParameterKeepsTheProgramNumber)
{
    OrvikProcessor processor;
    processor.applyPreset (2);
    ov::test::setParameterOrFail (processor, "gate", 0.3f);
    processor.nudgeShift (1);
    EXPECT_EQ (processor.getPresetIndex(), 2);
}

TEST (Processor, AHostWithTempoButNoMusicalPositionNeverPlays)
{
    OrvikProcessor processor;
    processor.prepareToPlay (48000, 512);

    ov::render::TransportPlayHead playHead;
    // Only tempo and the playing flag are given. The musical position stays unset, which JUCE
    // reports as an empty optional rather than as beat 0.
    playHead.position().setBpm (90.0);
    playHead.position().setIsPlaying (true);
    processor.setPlayHead (&playHead);

    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    // Twenty blocks are 10240 samples, about a third of a beat at 90 bpm (32000 samples per beat),
    // so a note on the very first step would fall inside them.
    for (int block = 0; block < 20; ++block)
    {
        processor.processBlock (audio, midi);
        EXPECT_TRUE (midi.isEmpty());
    }

    // The status fields are atomics read through a reference, so these loads see what the last
    // block stored. A head with no current step reports -1.
    const auto& status = processor.getEngineStatus();
    EXPECT_FALSE (status.running.load());
    for (int h = 0; h < ov::numHeads; ++h)
        EXPECT_EQ (status.headStep[(size_t) h].load(), -1);
    // Tempo is taken over even though nothing plays: 90 replaces the initial 120.
    EXPECT_EQ (processor.getShownTempo(), 90.0);
    // The play head is destroyed before the processor, so the pointer is cleared while both still
    // exist.
    processor.setPlayHead (nullptr);
}

TEST (Processor, AnEmptyBlockClearsTheMidiAndRunsNothing)
{
    OrvikProcessor processor;
    processor.prepareToPlay (48000, 512);
    ov::render::TransportPlayHead playHead;
    playHead.set (true, 140.0, 4, 4, 0.0);
    processor.setPlayHead (&playHead);

    // Two channels but zero samples, as some hosts send to flush events or parameters.
    juce::AudioBuffer<float> audio (2, 0);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    processor.processBlock (audio, midi);

    EXPECT_TRUE (midi.isEmpty());
    EXPECT_FALSE (processor.getEngineStatus().running.load());
    // Still the initial 120 and not the play head's 140: an empty block leaves the shown tempo
    // alone as well.
    EXPECT_EQ (processor.getShownTempo(), 120.0);
    processor.setPlayHead (nullptr);
}

TEST (Processor, AudioOutputStaysSilentAndIncomingMidiIsConsumed)
{
    OrvikProcessor processor;
    processor.prepareToPlay (48000, 256);
    ov::render::TransportPlayHead playHead;
    // With the transport stopped the processor has no notes of its own to add, so an empty buffer
    // afterwards means the incoming events were removed.
    playHead.set (false, 120.0, 4, 4, 0.0);
    processor.setPlayHead (&playHead);

    juce::AudioBuffer<float> audio (2, 256);
    // The buffer starts at 0.5, so silence can come only from the processor overwriting it.
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (audio.getWritePointer (ch), 0.5f, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 3);
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), 10);

    processor.processBlock (audio, midi);

    EXPECT_EQ (audio.getMagnitude (0, 256), 0.0f);
    EXPECT_TRUE (midi.isEmpty());
    processor.setPlayHead (nullptr);
}

// A host that processes in 64 bit gets the same notes as one that processes in 32 bit, and silence.
TEST (Processor, DoublePrecisionPlaysTheSameNotesInSilence)
{
    // The 32-bit run goes through the shared renderer and serves as the reference. The 64-bit run
    // repeats the same transport by hand below, because it needs a double buffer.
    ov::render::RenderOptions options;
    options.program = 9;
    options.bars = 2;
    OrvikProcessor single;
    ov::render::configureProcessor (single, options);
    const auto expected = ov::render::renderTransport (single, options);
    // Without this, two empty event lists would compare equal and prove nothing.
    ASSERT_FALSE (expected.empty());

    OrvikProcessor processor;
    ov::render::configureProcessor (processor, options);
    // JUCE expects the precision to be chosen before prepareToPlay, so this order matters.
    processor.setProcessingPrecision (juce::AudioProcessor::doublePrecision);
    processor.prepareToPlay (options.sampleRate, options.blockSize);
    ov::render::TransportPlayHead playHead;
    processor.setPlayHead (&playHead);

    std::vector<ov::render::RenderedEvent> events;
    const auto total = ov::render::lengthInSamples (options);
    juce::AudioBuffer<double> audio (2, options.blockSize);
    // The bound includes start == total. When the length is a whole number of blocks, that last
    // block is passed as stopped, so notes still sounding get their note-offs into the comparison.
    for (juce::int64 start = 0; start <= total; start += options.blockSize)
    {
        const bool playing = start < total;
        // Converts samples to quarter notes: at 48000 Hz and 120 bpm a quarter is 24000 samples,
        // so start 48000 gives position 2.0.
        playHead.set (playing, options.bpm, 4, 4, (double) start / (options.sampleRate * 60.0 / options.bpm));
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (audio.getWritePointer (ch), 0.25, options.blockSize);
        // A new buffer for each block keeps earlier output from being fed back in as input or
        // collected twice.
        juce::MidiBuffer midi;
        processor.processBlock (audio, midi);
        EXPECT_EQ (audio.getMagnitude (0, options.blockSize), 0.0);
        // Positions inside the buffer count from the block's start; adding start makes them
        // absolute, as in the reference events.
        for (const auto meta : midi)
            events.push_back ({ start + meta.samplePosition, meta.data[0], meta.data[1], meta.data[2] });
    }
    processor.setPlayHead (nullptr);

    // Fatal on a mismatch, since the loop indexes both lists with one counter.
    ASSERT_EQ (events.size(), expected.size());
    for (size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ (events[i].sample, expected[i].sample) << i;
        EXPECT_EQ (events[i].data1, expected[i].data1) << i;
        EXPECT_EQ (events[i].status, expected[i].status) << i;
    }
}

TEST (Processor, TheHostsSamplePositionReachesTheContinuityTest)
{
    // A long gliding note (one degree everywhere), then the host locates one tick back: the musical
    // position alone stays within the rounding, the sample position gives the locate away.
    for (const bool located : { false, true })
    {
        OrvikProcessor processor;
        ov::test::setParameterOrFail (processor, "glide", 0.5f);
        for (auto& degree : ProcessorTestAccess::score (processor).degree)
            degree.store (0);
        processor.prepareToPlay (48000, 512);
        ov::render::TransportPlayHead playHead;
        processor.setPlayHead (&playHead);

        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        juce::int64 hostSample = 0;
        auto playBlock = [&] (juce::int64 at)
        {
            // A tick is 1/1920 of a quarter, or 12.5 samples here, and the position is rounded to
            // that grid like a host with coarse musical time. The sample position is passed
            // unrounded beside it.
            const double tick = 1.0 / 1920.0;
            playHead.set (true, 120.0, 4, 4, std::round (at / 24000.0 / tick) * tick, at);
            // Cleared before each call, so after the last block the buffer holds that block's
            // events alone.
            midi.clear();
            processor.processBlock (audio, midi);
        };

        for (int block = 0; block < 8; ++block, hostSample += 512)
            playBlock (hostSample);
        // After eight blocks hostSample is 4096. Running on gives 4096 / 12.5 = 327.68, tick 328;
        // locating to 4084 gives 326.72, tick 327. One tick is too little to tell a jump from
        // rounding, but the sample count is 12 short of where the previous block ended.
        playBlock (located ? hostSample - 12 : hostSample);

        // A detected jump releases the held note at offset 0 of the block. When playback ran on,
        // the note carries over and no note-off may appear there.
        int offsAtStart = 0;
        for (const auto meta : midi)
            offsAtStart += meta.getMessage().isNoteOff() && meta.samplePosition == 0 ? 1 : 0;
        EXPECT_EQ (offsAtStart > 0, located) << (located ? "located" : "ran on");
        processor.setPlayHead (nullptr);
    }
}

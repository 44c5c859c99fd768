// Each head plays on a MIDI channel of its own choosing: heads on different channels are different synths
// and never touch each other's notes; heads on one channel share notes as they always did.
#include "EngineHarness.h"
#include "TestSetups.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

using namespace ov::test;

constexpr int64_t step = 6000; // "1/16" at "1x", 120 bpm, 48 kHz

using Channels = std::array<int, ov::numHeads>;

MidiEvents onChannel (MidiEvents events, int channel)
{
    for (auto& e : events)
        e.status = (e.status & 0xf0) | (channel - 1);
    return events;
}

MidiEvent onChannel (MidiEvent e, int channel)
{
    e.status = (e.status & 0xf0) | (channel - 1);
    return e;
}

// The four heads as a new instance has them (different speeds, directions and octaves; A and D meet on a
// pitch now and then), on the default score, with what a variant adds.
struct Variant
{
    const char* what;
    float glide = 0.0f;
    float ratchet = 0.0f; // the RATCHET layer on every second step
    float swing = 0.0f;
};

void setUpDefaultHeads (EngineHarness& h, const Variant& v)
{
    h.score.reset();
    for (int head = 0; head < ov::numHeads; ++head)
    {
        const auto i = (size_t) head;
        h.params.heads[i] = ov::HeadParams { true, ov::ranges::headSpeedDefaults[i], ov::ranges::headDirDefaults[i],
                                             ov::ranges::headOctDefaults[i], 1.0f, ov::ranges::headVelDefaults[i] };
    }
    h.params.glide = v.glide;
    h.params.swing = v.swing;
    for (int b = 0; b < ov::numSteps; b += 2)
        h.score.layer[ov::layerRatchet][(size_t) b].store (v.ratchet);
}

// Eight bars with the heads on `channels`, those not in `playing` switched off; then a stop.
MidiEvents render (const Variant& v, const Channels& channels, const std::set<int>& playing = { 0, 1, 2, 3 })
{
    EngineHarness h;
    setUpDefaultHeads (h, v);
    for (int head = 0; head < ov::numHeads; ++head)
    {
        h.params.heads[(size_t) head].channel = channels[(size_t) head];
        h.params.heads[(size_t) head].on = playing.count (head) > 0;
    }
    h.playQuarters (32.0);
    h.stop();
    return h.events;
}

TEST (Channels, EachChannelPlaysWhatItsHeadsPlayAloneOnChannelOne)
{
    const Variant variants[] = {
        { "plain" },
        { "glide", 0.4f },
        { "ratchets", 0.0f, 1.0f },
        { "swing and ratchets", 0.0f, 2.0f / 3.0f, 0.6f },
    };
    const struct
    {
        const char* what;
        Channels channels;
    } layouts[] = {
        { "all on 1", { 1, 1, 1, 1 } },
        { "all on 16", { 16, 16, 16, 16 } },
        { "one each", { 1, 2, 3, 4 } },
        { "A alone on 7", { 7, 1, 1, 1 } },
        { "D alone on 12", { 1, 1, 1, 12 } },
        { "A and D (who meet) apart, B and C together", { 3, 9, 9, 1 } },
        { "pairs", { 5, 5, 2, 2 } },
    };

    for (const auto& v : variants)
    {
        for (const auto& layout : layouts)
        {
            const auto all = render (v, layout.channels);
            size_t accounted = 0;

            for (int channel = 1; channel <= 16; ++channel)
            {
                std::set<int> group;
                for (int head = 0; head < ov::numHeads; ++head)
                    if (layout.channels[(size_t) head] == channel)
                        group.insert (head);

                const auto heard = eventsOnChannel (all, channel);
                accounted += heard.size();

                if (group.empty())
                {
                    EXPECT_TRUE (heard.empty()) << v.what << ", " << layout.what << ": channel " << channel;
                    continue;
                }

                const auto alone = render (v, { 1, 1, 1, 1 }, group);
                ASSERT_GT (noteOns (alone).size(), 10u) << v.what << ", " << layout.what;
                EXPECT_EQ (heard, onChannel (alone, channel)) << v.what << ", " << layout.what << ": channel " << channel;
            }

            EXPECT_EQ (accounted, all.size()) << v.what << ", " << layout.what;
            EXPECT_EQ (notesLeftSounding (all), 0) << v.what << ", " << layout.what;
        }
    }
}

// Heads A and B at the same speed read the same pitch at the same moment.
struct MeetingHeads : EngineHarness
{
    explicit MeetingHeads (int channelA, int channelB)
    {
        useLadderScore (score, params);
        soloHead (params, 0);
        params.heads[1] = params.heads[0];
        params.heads[0].channel = channelA;
        params.heads[1].channel = channelB;
    }
};

TEST (Channels, HeadsMeetingOnAPitchShareItOnOneChannelAndBothSoundOnTwo)
{
    MeetingHeads shared (4, 4);
    shared.play (step);
    EXPECT_EQ (shared.events, onChannel (MidiEvents { noteOn (0, 48, 100), noteOff (0, 48), noteOn (0, 48, 100),
                                                      noteOff (5100, 48) }, 4))
        << "struck again, and ended once both let go";

    MeetingHeads apart (2, 3);
    apart.play (step);
    EXPECT_EQ (apart.events, (MidiEvents { onChannel (noteOn (0, 48, 100), 2), onChannel (noteOn (0, 48, 100), 3),
                                           onChannel (noteOff (5100, 48), 2), onChannel (noteOff (5100, 48), 3) }))
        << "each synth hears its own note, and nothing cuts it";
    EXPECT_EQ (apart.engine.getNoteCount (1, 48) + apart.engine.getNoteCount (2, 48), 0);
}

// Four heads gliding (every note held until replaced), one on each channel.
struct FourGlidingHeads : EngineHarness
{
    FourGlidingHeads()
    {
        useLadderScore (score, params);
        params.glide = 0.5f;
        for (int head = 0; head < ov::numHeads; ++head)
            params.heads[(size_t) head] = ov::HeadParams { true, speed::oneX, ov::dirForward, head - 1, 1.0f, 100, head + 1 };
    }

    // The channels that got a note-off at `sample`, in the order written.
    std::vector<int> channelsEndedAt (int64_t sample) const
    {
        std::vector<int> channels;
        for (const auto& e : noteOffs (eventsInRange (events, sample, sample + 1)))
            channels.push_back (channelOf (e));
        return channels;
    }

    bool anythingHeld() const
    {
        for (int channel = 0; channel < 16; ++channel)
            for (int note = 0; note < 128; ++note)
                if (engine.getNoteCount (channel, note) != 0)
                    return true;
        return false;
    }
};

TEST (Channels, StopJumpAndHeadsSwitchedOffEndNotesOnEveryChannel)
{
    {
        FourGlidingHeads h;
        h.play (1000);
        ASSERT_EQ (noteOns (h.events).size(), 4u);
        h.stop();
        EXPECT_EQ (h.channelsEndedAt (1000), (std::vector<int> { 1, 2, 3, 4 })) << "stop";
        EXPECT_EQ (notesLeftSounding (h.events), 0);
        EXPECT_FALSE (h.anythingHeld());
    }
    {
        FourGlidingHeads h;
        h.play (1000);
        h.jumpTo (8.0);
        h.play (512);
        EXPECT_EQ (h.channelsEndedAt (1000), (std::vector<int> { 1, 2, 3, 4 })) << "jump";
        EXPECT_EQ (noteOns (h.eventsSince (1000)).size(), 4u) << "and the heads start again after the jump";
        h.stop();
        EXPECT_EQ (notesLeftSounding (h.events), 0);
    }
    {
        FourGlidingHeads h;
        h.play (1000);
        for (auto& head : h.params.heads)
            head.on = false;
        h.play (512);
        EXPECT_EQ (h.channelsEndedAt (1000), (std::vector<int> { 1, 2, 3, 4 })) << "heads switched off";
        EXPECT_EQ (notesLeftSounding (h.events), 0);
        EXPECT_FALSE (h.anythingHeld());
    }
}

TEST (Channels, AChannelChangedWhileANoteSoundsEndsItOnTheChannelItStartedOn)
{
    // Glide: the note, and the one still overlapping it, end on channel 1 at the next block's start;
    // the head goes on on channel 3.
    {
        LadderHarness h;
        h.params.glide = 0.9f;
        h.play (step + 1000); // step 1 has started; step 0's note overlaps it
        ASSERT_EQ (h.events, (MidiEvents { noteOn (0, 48, 100), noteOn (step, 50, 100) }));

        h.params.heads[0].channel = 3;
        h.play (23500 - (step + 1000)); // up to just past step 2's overlap end

        EXPECT_EQ (h.eventsSince (step + 1000),
                   (MidiEvents { noteOff (step + 1000, 50), noteOff (step + 1000, 48), onChannel (noteOn (2 * step, 52, 100), 3),
                                 onChannel (noteOn (3 * step, 53, 100), 3), onChannel (noteOff (3 * step + 5400, 52), 3) }));
    }

    // A long note is cut at the change; the next step plays on the new channel.
    {
        LadderHarness h;
        setLayer (h.score, ov::layerGate, 1.0f);
        h.play (2000);
        h.params.heads[0].channel = 16;
        h.play (step);
        EXPECT_EQ (h.events, (MidiEvents { noteOn (0, 48, 100), noteOff (2000, 48), onChannel (noteOn (step, 50, 100), 16) }));
    }

    // Ratchet hits: the hit that sounds ends on channel 1, the hits still to come play on channel 2.
    {
        LadderHarness h;
        setLayer (h.score, ov::layerRatchet, 1.0f); // four hits of 1500 samples, each 0.85 x 1500 = 1275 long
        h.play (1000);
        h.params.heads[0].channel = 2;
        h.play (step - 1000);
        EXPECT_EQ (h.events, (MidiEvents { noteOn (0, 48, 100), noteOff (1000, 48),
                                           onChannel (noteOn (1500, 48, 100), 2), onChannel (noteOff (2775, 48), 2),
                                           onChannel (noteOn (3000, 48, 100), 2), onChannel (noteOff (4275, 48), 2),
                                           onChannel (noteOn (4500, 48, 100), 2), onChannel (noteOff (5775, 48), 2) }));
    }

    // Nothing sounding: a change writes nothing.
    {
        LadderHarness h;
        h.play (5500); // the first note ended at 5100
        h.params.heads[0].channel = 9;
        h.play (step - 5500 + 100);
        EXPECT_EQ (h.events, (MidiEvents { noteOn (0, 48, 100), noteOff (5100, 48), onChannel (noteOn (step, 50, 100), 9) }));
    }

    // Switched off and moved at once: one note-off, on the channel the note started on.
    {
        LadderHarness h;
        h.params.glide = 0.5f;
        h.play (1000);
        h.params.heads[0].on = false;
        h.params.heads[0].channel = 5;
        h.play (2 * step);
        EXPECT_EQ (h.events, (MidiEvents { noteOn (0, 48, 100), noteOff (1000, 48) }));
    }
}

TEST (Channels, ChannelsOutsideOneToSixteenAreHeldToTheNearest)
{
    for (const auto& [asked, played] : { std::pair { 0, 1 }, std::pair { -5, 1 }, std::pair { 17, 16 }, std::pair { 1000, 16 } })
    {
        LadderHarness h;
        h.params.heads[0].channel = asked;
        h.play (100);
        EXPECT_EQ (h.events, (MidiEvents { onChannel (noteOn (0, 48, 100), played) })) << asked;
    }
}

} // namespace

/*
 * Turns sample-timed MIDI messages into messages on a file's whole ticks, with no note of zero
 * length. placeOnFileTicks first rounds the samples to ticks, then fatesOf looks up each note's
 * next message of the same key and marks it to keep, drop or end one tick later. The kept messages
 * are then sorted into file order. The tick and fate lists run parallel to the input, so one index
 * names the same message in all of them.
 */
#include "FileNoteTicks.h"
#include "engine/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace ov::midifile
{

namespace
{
constexpr int numKeys = 16 * 128; // channel x note
constexpr size_t none = ~(size_t) 0;

enum class Fate
{
    keep,
    drop,
    endOneTickLater
};

bool isNoteOn (const TimedMidiMessage& m) noexcept
{
    return (m.status & 0xf0) == 0x90 && m.data2 > 0;
}

bool isNoteOff (const TimedMidiMessage& m) noexcept
{
    return (m.status & 0xf0) == 0x80 || ((m.status & 0xf0) == 0x90 && m.data2 == 0);
}

int keyOf (const TimedMidiMessage& m) noexcept
{
    // Gives each channel and note pair its own slot: channel 3 (status nibble 2), note 60 is 2 *
    // 128 + 60 = 316.
    return (m.status & 0x0f) * 128 + (m.data1 & 0x7f);
}

std::vector<juce::int64> ticksOf (const std::vector<TimedMidiMessage>& messages, double ticksPerSample)
{
    std::vector<juce::int64> ticks;
    ticks.reserve (messages.size());
    // Clamping can bring both ends of a pre-roll note onto tick 0, where fatesOf then treats it
    // like any other note of zero length.
    for (const auto& m : messages)
        ticks.push_back (std::max<juce::int64> (0, (juce::int64) roundHalfAwayFromZero ((double) m.sample * ticksPerSample)));
    return ticks;
}

// For each note message, the index of the next note message of the same channel and pitch.
std::vector<size_t> nextOfSameKey (const std::vector<TimedMidiMessage>& messages)
{
    std::vector<size_t> next (messages.size(), none);
    std::array<size_t, numKeys> later;
    later.fill (none);
    // Walking backwards means `later` holds, for each key, the nearest note message after i.
    for (size_t i = messages.size(); i-- > 0;)
    {
        if (! isNoteOn (messages[i]) && ! isNoteOff (messages[i]))
            continue;
        next[i] = later[(size_t) keyOf (messages[i])];
        later[(size_t) keyOf (messages[i])] = i;
    }
    return next;
}

std::vector<Fate> fatesOf (const std::vector<TimedMidiMessage>& messages, const std::vector<juce::int64>& ticks)
{
    const auto next = nextOfSameKey (messages);
    std::vector<Fate> fates (messages.size(), Fate::keep);
    for (size_t on = 0; on < messages.size(); ++on)
    {
        // Only a note-on whose very next message of the same key is a note-off on the same tick is
        // changed. At 0.04 ticks per sample, samples 100 and 105 both round to tick 4, so that
        // note's end moves to tick 5.
        const auto off = next[on];
        if (! isNoteOn (messages[on]) || off == none || ! isNoteOff (messages[off]) || ticks[off] != ticks[on])
            continue;

        const auto after = next[off];
        const bool startsAgainHere = after != none && isNoteOn (messages[after]) && ticks[after] == ticks[off];
        fates[on] = startsAgainHere ? Fate::drop : Fate::keep;
        fates[off] = startsAgainHere ? Fate::drop : Fate::endOneTickLater;
    }
    return fates;
}
} // namespace

std::vector<TickedMessage> placeOnFileTicks (const std::vector<TimedMidiMessage>& messages, double ticksPerSample)
{
    const auto ticks = ticksOf (messages, ticksPerSample);
    const auto fates = fatesOf (messages, ticks);

    // A lengthened note's end goes first on its new tick, so it closes before the same pitch may start there.
    struct Placed
    {
        juce::int64 tick;
        int rank;
        size_t index;
    };
    std::vector<Placed> placed;
    placed.reserve (messages.size());
    for (size_t i = 0; i < messages.size(); ++i)
    {
        if (fates[i] == Fate::drop)
            continue;
        const bool later = fates[i] == Fate::endOneTickLater;
        placed.push_back ({ ticks[i] + (later ? 1 : 0), later ? 0 : 1, i });
    }
    // The index settles ties, since std::sort does not keep the order of equal elements by itself.
    std::sort (placed.begin(), placed.end(), [] (const Placed& a, const Placed& b)
               { return std::tie (a.tick, a.rank, a.index) < std::tie (b.tick, b.rank, b.index); });

    std::vector<TickedMessage> result;
    result.reserve (placed.size());
    for (const auto& p : placed)
    {
        const auto& m = messages[p.index];
        result.push_back ({ p.tick, m.status, m.data1, m.data2 });
    }
    return result;
}

} // namespace ov::midifile

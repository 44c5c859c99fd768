/*
 * Gives tests a plain value for one MIDI message at an absolute sample, with filters and
 * extractors over lists of them. The filters return new lists in the original order, so they can
 * be chained and compared with expected events built by noteOn() and noteOff().
 */
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

namespace ov::test
{

// One output MIDI message, placed at an absolute sample of a simulated run.
struct MidiEvent
{
    // EngineHarness stores samples rendered before the block plus the offset in it, so offset 10
    // after 512 samples gives 522. Data bytes that a shorter message lacks are stored as 0.
    int64_t sample = 0;
    int status = 0;
    int data1 = 0;
    int data2 = 0;

    // The mask drops the channel bits. A note-on with velocity 0 counts as a note-off: status 0x93
    // with data2 0 is one on channel 4.
    bool isNoteOn() const noexcept { return (status & 0xf0) == 0x90 && data2 > 0; }
    bool isNoteOff() const noexcept { return (status & 0xf0) == 0x80 || ((status & 0xf0) == 0x90 && data2 == 0); }

    bool operator== (const MidiEvent& other) const noexcept
    {
        return sample == other.sample && status == other.status && data1 == other.data1 && data2 == other.data2;
    }
};

// Both builders use channel 1, and equality compares the whole status, so the same note on another
// channel differs.
inline MidiEvent noteOn (int64_t sample, int note, int velocity) { return { sample, 0x90, note, velocity }; }
inline MidiEvent noteOff (int64_t sample, int note) { return { sample, 0x80, note, 0 }; }

inline std::ostream& operator<< (std::ostream& os, const MidiEvent& e)
{
    return os << "{" << e.sample << " " << e.status << " " << e.data1 << " " << e.data2 << "}";
}

using MidiEvents = std::vector<MidiEvent>;

template <typename Predicate>
MidiEvents eventsWhere (const MidiEvents& events, Predicate keep)
{
    MidiEvents result;
    for (const auto& e : events)
        if (keep (e))
            result.push_back (e);
    return result;
}

inline MidiEvents noteOns (const MidiEvents& events)
{
    return eventsWhere (events, [] (const MidiEvent& e) { return e.isNoteOn(); });
}

inline MidiEvents noteOffs (const MidiEvents& events)
{
    return eventsWhere (events, [] (const MidiEvent& e) { return e.isNoteOff(); });
}

// Compares data1 alone, whatever the status or channel, so a controller message with that number
// is kept too.
inline MidiEvents eventsForNote (const MidiEvents& events, int note)
{
    return eventsWhere (events, [note] (const MidiEvent& e) { return e.data1 == note; });
}

// Half-open: an event at endSample belongs to the next range.
inline MidiEvents eventsInRange (const MidiEvents& events, int64_t firstSample, int64_t endSample)
{
    return eventsWhere (events, [=] (const MidiEvent& e) { return e.sample >= firstSample && e.sample < endSample; });
}

inline std::vector<int64_t> samplesOf (const MidiEvents& events)
{
    std::vector<int64_t> result;
    for (const auto& e : events)
        result.push_back (e.sample);
    return result;
}

inline std::vector<int> notesOf (const MidiEvents& events)
{
    std::vector<int> result;
    for (const auto& e : events)
        result.push_back (e.data1);
    return result;
}

// The MIDI channel of a message, 1..16.
inline int channelOf (const MidiEvent& e) noexcept { return (e.status & 15) + 1; }

inline MidiEvents eventsOnChannel (const MidiEvents& events, int channel)
{
    return eventsWhere (events, [channel] (const MidiEvent& e) { return channelOf (e) == channel; });
}

// Replays the messages as the receiving instruments would (a note-off ends the note of its pitch on its
// channel) and reports how many notes are left sounding at the end, on all channels together.
inline int notesLeftSounding (const MidiEvents& events)
{
    bool sounding[16 * 128] = {};
    for (const auto& e : events)
    {
        // One flag per channel and pitch: status 0x91 with note 60 gives 1 * 128 + 60 = 188, and
        // the highest index is 2047. Being a flag, not a count, a repeated note-on is ended by one
        // note-off.
        const auto key = (e.status & 15) * 128 + (e.data1 & 127);
        if (e.isNoteOn())
            sounding[key] = true;
        else if (e.isNoteOff())
            sounding[key] = false;
    }
    int total = 0;
    for (bool s : sounding)
        total += s ? 1 : 0;
    return total;
}

} // namespace ov::test

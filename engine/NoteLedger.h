#pragma once

#include "MidiWriter.h"

#include <array>
#include <cstdint>

namespace ov
{

// How many heads sound each note of each MIDI channel, and the note messages that keep the synths in step
// with that: a note that a head starts while another head holds it on the same channel is struck again
// (note-off, then note-on, at one sample), and a note ends only when the last head that holds it on that
// channel lets go. Notes on different channels are different keys of different synths and never touch.
// Notes outside 0..127 and channels outside 0..15 (channel 1 is 0 here) are ignored.
//
// The heads hold at most eight notes between them (a note and a gliding note each), so the ledger keeps
// the notes that sound as a short list rather than a count for every key of every channel: a block looks
// at a few bytes, not at two kilobytes.
class NoteLedger
{
public:
    // Twice what the heads can hold. Should the list ever be full, a new note is not started at all: a
    // note left out is better than one that never ends.
    static constexpr int capacity = 16;

    void start (MidiWriter& out, int channel, int note, int velocity, int offset) noexcept;
    void release (MidiWriter& out, int channel, int note, int offset) noexcept;

    // Ends every sounding note at `offset`, channel by channel and note by note upwards, and forgets them.
    void releaseAll (MidiWriter& out, int offset) noexcept;

    // Forgets the counts without writing anything (a fresh start).
    void clear() noexcept { numHeld = 0; }

    int count (int channel, int note) const noexcept;

private:
    struct Held
    {
        uint8_t channel = 0, note = 0, count = 0;
    };

    static bool isValid (int channel, int note) noexcept { return note >= 0 && note < 128 && channel >= 0 && channel < 16; }
    int find (int channel, int note) const noexcept;
    void forget (int index) noexcept;

    // The notes that sound, in no particular order; each count is at least 1.
    std::array<Held, capacity> held {};
    int numHeld = 0;
};

} // namespace ov

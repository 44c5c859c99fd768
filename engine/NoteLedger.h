#pragma once

#include "MidiWriter.h"

#include <array>
#include <cstdint>

namespace ov
{

// How many heads sound each note, and the note messages that keep a synth in step with that: a note that
// a head starts while another head holds it is struck again (note-off, then note-on, at one sample), and a
// note ends only when the last head that holds it lets go. Notes outside 0..127 are ignored.
class NoteLedger
{
public:
    void start (MidiWriter& out, int note, int velocity, int offset) noexcept;
    void release (MidiWriter& out, int note, int offset) noexcept;

    // Ends every sounding note at `offset` and forgets the counts.
    void releaseAll (MidiWriter& out, int offset) noexcept;

    // Forgets the counts without writing anything (a fresh start).
    void clear() noexcept { counts.fill (0); }

    int count (int note) const noexcept { return isValid (note) ? counts[(size_t) note] : 0; }

private:
    static bool isValid (int note) noexcept { return note >= 0 && note < 128; }

    // At most eight heads' worth per note: a note and a gliding note per head.
    std::array<uint8_t, 128> counts {};
};

} // namespace ov

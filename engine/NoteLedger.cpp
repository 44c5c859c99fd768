/*
 * Turns the heads' starts and releases into note messages by way of a list of sounding notes, each
 * with a count of its holders. A first start adds an entry and a repeated one raises its count.
 * The release that brings the count to zero removes the entry and writes the note-off.
 */
#include "NoteLedger.h"

#include "HotPath.h"

namespace ov
{

OV_HOT_PATH int NoteLedger::find (int channel, int note) const noexcept
{
    for (int i = 0; i < numHeld; ++i)
        if (held[(size_t) i].note == note && held[(size_t) i].channel == channel)
            return i;
    return -1;
}

// Moves the last entry into the gap, so the list stays dense but changes order; index must be
// below numHeld.
OV_HOT_PATH void NoteLedger::forget (int index) noexcept
{
    held[(size_t) index] = held[(size_t) (numHeld - 1)];
    --numHeld;
}

// Starts and releases are written from several places in the engine's event loop; one out-of-line copy of
// each keeps the block's code small.
OV_HOT_PATH [[gnu::noinline]] void NoteLedger::start (MidiWriter& out, int channel, int note, int velocity, int offset) noexcept
{
    if (! isValid (channel, note))
        return;

    const auto on = (uint8_t) (noteOnStatus | channel);
    if (const int i = find (channel, note); i >= 0)
    {
        out.write ((uint8_t) (noteOffStatus | channel), (uint8_t) note, 0, offset);
        out.write (on, (uint8_t) note, (uint8_t) velocity, offset);
        ++held[(size_t) i].count;
        return;
    }

    if (numHeld == capacity)
        return;

    out.write (on, (uint8_t) note, (uint8_t) velocity, offset);
    held[(size_t) numHeld++] = { (uint8_t) channel, (uint8_t) note, 1 };
}

OV_HOT_PATH [[gnu::noinline]] void NoteLedger::release (MidiWriter& out, int channel, int note, int offset) noexcept
{
    const int i = isValid (channel, note) ? find (channel, note) : -1;
    // A note that start left out because the list was full also ends here, without a note-off.
    if (i < 0)
        return;

    if (--held[(size_t) i].count == 0)
    {
        forget (i);
        out.write ((uint8_t) (noteOffStatus | channel), (uint8_t) note, 0, offset);
    }
}

OV_COLD_PATH void NoteLedger::releaseAll (MidiWriter& out, int offset) noexcept
{
    while (numHeld > 0)
    {
        // The list is unordered, so each round searches what is left for the lowest channel, then
        // the lowest note.
        int lowest = 0;
        for (int i = 1; i < numHeld; ++i)
        {
            const auto& h = held[(size_t) i];
            const auto& l = held[(size_t) lowest];
            if (h.channel < l.channel || (h.channel == l.channel && h.note < l.note))
                lowest = i;
        }

        // Copied first, because forget overwrites this slot; one note-off is written whatever the
        // count.
        const auto h = held[(size_t) lowest];
        forget (lowest);
        out.write ((uint8_t) (noteOffStatus | h.channel), h.note, 0, offset);
    }
}

int NoteLedger::count (int channel, int note) const noexcept
{
    const int i = isValid (channel, note) ? find (channel, note) : -1;
    return i < 0 ? 0 : held[(size_t) i].count;
}

} // namespace ov

#include "NoteLedger.h"

#include "HotPath.h"

namespace ov
{

// Starts and releases are written from several places in the engine's event loop; one out-of-line copy of
// each keeps the block's code small.
OV_HOT_PATH [[gnu::noinline]] void NoteLedger::start (MidiWriter& out, int note, int velocity, int offset) noexcept
{
    if (! isValid (note))
        return;

    auto& count = counts[(size_t) note];
    if (count > 0)
        out.write (noteOffStatus, (uint8_t) note, 0, offset);

    out.write (noteOnStatus, (uint8_t) note, (uint8_t) velocity, offset);
    ++count;
}

OV_HOT_PATH [[gnu::noinline]] void NoteLedger::release (MidiWriter& out, int note, int offset) noexcept
{
    if (! isValid (note) || counts[(size_t) note] == 0)
        return;

    if (--counts[(size_t) note] == 0)
        out.write (noteOffStatus, (uint8_t) note, 0, offset);
}

OV_COLD_PATH void NoteLedger::releaseAll (MidiWriter& out, int offset) noexcept
{
    for (int note = 0; note < 128; ++note)
    {
        if (counts[(size_t) note] > 0)
        {
            counts[(size_t) note] = 0;
            out.write (noteOffStatus, (uint8_t) note, 0, offset);
        }
    }
}

} // namespace ov

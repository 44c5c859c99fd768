/*
 * Puts note messages at the end of the attached MidiBuffer's raw bytes, or hands one earlier than
 * lastTime to the ordered insert. Until attach() has run, writes are dropped.
 */
#include "MidiWriter.h"

#include "HotPath.h"

#include <cstring>

namespace ov
{

// One copy of the writing code for all of the engine's events.
OV_HOT_PATH [[gnu::noinline]] void MidiWriter::write (uint8_t status, uint8_t data1, uint8_t data2, int sampleNumber) noexcept
{
    if (midi == nullptr)
        return;

    const uint8_t bytes[3] { status, data1, data2 };
    if (sampleNumber < lastTime)
    {
        // lastTime stays unchanged, because the message at the buffer's end is still the later
        // one.
        insert (bytes, sampleNumber);
        return;
    }

    uint8_t record[bytesPerMessage];
    juce::writeUnaligned<int32_t> (record, sampleNumber);
    juce::writeUnaligned<uint16_t> (record + sizeof (int32_t), (uint16_t) sizeof (bytes));
    std::memcpy (record + sizeof (int32_t) + sizeof (uint16_t), bytes, sizeof (bytes));
    midi->data.addArray (static_cast<const uint8_t*> (record), (int) sizeof (record));
    lastTime = sampleNumber;
}

OV_COLD_PATH void MidiWriter::insert (const uint8_t (&bytes)[3], int sampleNumber) noexcept
{
    midi->addEvent (bytes, 3, sampleNumber);
}

} // namespace ov

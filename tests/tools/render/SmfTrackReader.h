#pragma once

// Reads the first track of a Standard MIDI File event by event, in the order it was written (JUCE's reader
// sorts note-offs before note-ons on one tick, which would hide what a test looks for).

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>

#include <vector>

namespace ov::test
{

struct SmfEvent
{
    juce::int64 tick = 0;
    std::vector<juce::uint8> bytes; // status first; a meta event as FF type data (without its length)
};

// Empty when the file is not a Standard MIDI File with a track.
inline std::vector<SmfEvent> readFirstTrack (const juce::File& file)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data) || data.getSize() < 22)
        return {};
    const auto* bytes = static_cast<const juce::uint8*> (data.getData());
    const size_t size = data.getSize();
    size_t pos = 14; // after the header chunk
    if (std::memcmp (bytes, "MThd", 4) != 0 || std::memcmp (bytes + pos, "MTrk", 4) != 0)
        return {};
    const size_t end = std::min (size, pos + 8 + ((size_t) bytes[pos + 4] << 24 | (size_t) bytes[pos + 5] << 16
                                                  | (size_t) bytes[pos + 6] << 8 | (size_t) bytes[pos + 7]));
    pos += 8;

    auto readVariable = [&]
    {
        juce::int64 v = 0;
        while (pos < end)
        {
            const auto b = bytes[pos++];
            v = (v << 7) | (b & 0x7f);
            if ((b & 0x80) == 0)
                break;
        }
        return v;
    };

    std::vector<SmfEvent> events;
    juce::int64 tick = 0;
    juce::uint8 runningStatus = 0;
    while (pos < end)
    {
        tick += readVariable();
        SmfEvent e { tick, {} };
        if (bytes[pos] == 0xff)
        {
            e.bytes = { bytes[pos], bytes[pos + 1] };
            pos += 2;
            const auto length = (size_t) readVariable();
            e.bytes.insert (e.bytes.end(), bytes + pos, bytes + std::min (end, pos + length));
            pos += length;
        }
        else
        {
            if (bytes[pos] & 0x80)
                runningStatus = bytes[pos++];
            e.bytes = { runningStatus, bytes[pos], bytes[pos + 1] };
            pos += 2;
        }
        events.push_back (e);
    }
    return events;
}

} // namespace ov::test

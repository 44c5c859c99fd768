#pragma once

// Reads the tracks of a Standard MIDI File event by event, in the order they were written (JUCE's reader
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

using SmfTrack = std::vector<SmfEvent>;

struct SmfFile
{
    int format = -1; // -1: not a Standard MIDI File
    int declaredTracks = 0;
    std::vector<SmfTrack> tracks;
};

namespace smf
{
inline size_t bigEndian (const juce::uint8* p, int bytes)
{
    size_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | p[i];
    return v;
}

// One track chunk's events, from `pos` (after the chunk's header) to `end`.
inline SmfTrack readTrack (const juce::uint8* bytes, size_t pos, size_t end)
{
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

    SmfTrack events;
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
} // namespace smf

// Format -1 and no tracks when the file is not a Standard MIDI File.
inline SmfFile readMidiFile (const juce::File& file)
{
    SmfFile result;
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data) || data.getSize() < 14)
        return result;
    const auto* bytes = static_cast<const juce::uint8*> (data.getData());
    const size_t size = data.getSize();
    if (std::memcmp (bytes, "MThd", 4) != 0)
        return result;

    result.format = (int) smf::bigEndian (bytes + 8, 2);
    result.declaredTracks = (int) smf::bigEndian (bytes + 10, 2);

    for (size_t pos = 14; pos + 8 <= size && std::memcmp (bytes + pos, "MTrk", 4) == 0;)
    {
        const size_t end = std::min (size, pos + 8 + smf::bigEndian (bytes + pos + 4, 4));
        result.tracks.push_back (smf::readTrack (bytes, pos + 8, end));
        pos = end;
    }
    return result;
}

} // namespace ov::test

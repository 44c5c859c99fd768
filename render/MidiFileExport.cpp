/*
 * Builds a Standard MIDI File from a run's messages and writes it to disk. Building and counting
 * both start from fileTicksOf, so the count agrees with the notes in the file, including those
 * left out or lengthened there. buildMidiFile then picks one track or one per channel, and trackOf
 * fills each. Writing is separate and works on a finished juce::MidiFile.
 */
#include "MidiFileExport.h"

#include "FileNoteTicks.h"
#include "MidiMetaEvents.h"
#include "engine/Rounding.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace ov::midifile
{

namespace
{
constexpr int anyChannel = -1;

std::vector<TickedMessage> fileTicksOf (const std::vector<TimedMidiMessage>& messages, const Timeline& timeline)
{
    // Quarters per second, divided by samples per second, times ticks per quarter: 120 bpm at
    // 48000 Hz gives 0.04, so one second is 1920 ticks.
    const double ticksPerSample = timeline.bpm / 60.0 / timeline.sampleRate * ticksPerQuarter;
    return placeOnFileTicks (messages, ticksPerSample);
}

int channelOf (const TickedMessage& m) noexcept
{
    return m.status & 0x0f; // 0 for channel 1
}

// The channels the messages use, lowest first.
std::set<int> channelsOf (const std::vector<TickedMessage>& placed)
{
    std::set<int> channels;
    for (const auto& m : placed)
        channels.insert (channelOf (m));
    return channels;
}

// A track named `name` with the messages of one channel (or of every channel), the tempo and the time
// signature when asked for; it ends on the tick of the last message of all, so every track of a file is
// as long as the pattern.
juce::MidiMessageSequence trackOf (const std::vector<TickedMessage>& placed, int channel, const juce::String& name,
                                   const Timeline& timeline, bool withTempo)
{
    juce::MidiMessageSequence track;
    track.addEvent (trackNameEvent (name), 0.0);

    if (withTempo)
    {
        // The tempo event takes whole microseconds per quarter note: 120 bpm is 500000.
        track.addEvent (juce::MidiMessage::tempoMetaEvent ((int) roundHalfAwayFromZero (60'000'000.0 / timeline.bpm)), 0.0);
        track.addEvent (timeSignatureEvent (timeline.sigNumerator, timeline.sigDenominator), 0.0);
    }

    juce::int64 lastTick = 0;
    for (const auto& m : placed)
    {
        if (channel == anyChannel || channelOf (m) == channel)
            track.addEvent (juce::MidiMessage (m.status, m.data1, m.data2), (double) m.tick);
        // Outside the channel test on purpose: the last tick counts every channel's messages, so a
        // track whose own notes stop early still gets the common end.
        lastTick = std::max (lastTick, m.tick);
    }

    track.addEvent (juce::MidiMessage::endOfTrack(), (double) lastTick);
    return track;
}
} // namespace

juce::String trackNameFor (const juce::String& programName)
{
    return juce::String::fromUTF8 ("Orvik \xe2\x80\x93 ") + programName;
}

juce::String channelTrackName (const juce::String& trackName, int channel)
{
    return trackName + juce::String::fromUTF8 (" \xe2\x80\x93 Ch ") + juce::String (channel);
}

juce::MidiFile buildMidiFile (const std::vector<TimedMidiMessage>& messages, const Timeline& timeline,
                              const juce::String& trackName)
{
    const auto placed = fileTicksOf (messages, timeline);
    const auto channels = channelsOf (placed);

    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarter);

    // An empty run has no channels and still gets its one track, with name, tempo and time
    // signature.
    if (channels.size() <= 1)
    {
        file.addTrack (trackOf (placed, anyChannel, trackName, timeline, true));
        return file;
    }

    // The set holds channels from 0 and in ascending order, while names count from 1. trackOf's
    // arguments are worked out before addTrack runs, so the track count is 0 for the first channel
    // only and just that track gets the tempo.
    for (const int channel : channels)
        file.addTrack (trackOf (placed, channel, channelTrackName (trackName, channel + 1), timeline, file.getNumTracks() == 0));
    return file;
}

int countFileNotes (const std::vector<TimedMidiMessage>& messages, const Timeline& timeline)
{
    const auto placed = fileTicksOf (messages, timeline);
    return (int) std::count_if (placed.begin(), placed.end(),
                                [] (const TickedMessage& m) { return (m.status & 0xf0) == 0x90 && m.data2 > 0; });
}

bool writeMidiFile (const juce::MidiFile& midiFile, const juce::File& destination)
{
    // Holds the data until the target is replaced; its destructor deletes the temporary file on
    // the early returns.
    juce::TemporaryFile temp (destination);
    {
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk() || ! midiFile.writeTo (out))
            return false;
        // Buffered bytes may reach the disk only here, so the status is checked after flushing.
        // The inner scope then closes the stream, because Windows does not replace a file from one
        // that is still open.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}

} // namespace ov::midifile

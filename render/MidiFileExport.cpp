#include "MidiFileExport.h"

#include "FileNoteTicks.h"
#include "MidiMetaEvents.h"
#include "engine/Rounding.h"

#include <algorithm>
#include <cmath>

namespace ov::midifile
{

namespace
{
std::vector<TickedMessage> fileTicksOf (const std::vector<TimedMidiMessage>& messages, const Timeline& timeline)
{
    const double ticksPerSample = timeline.bpm / 60.0 / timeline.sampleRate * ticksPerQuarter;
    return placeOnFileTicks (messages, ticksPerSample);
}
} // namespace

juce::String trackNameFor (const juce::String& programName)
{
    return juce::String::fromUTF8 ("Orvik \xe2\x80\x93 ") + programName;
}

juce::MidiFile buildMidiFile (const std::vector<TimedMidiMessage>& messages, const Timeline& timeline,
                              const juce::String& trackName)
{
    juce::MidiMessageSequence track;
    track.addEvent (trackNameEvent (trackName), 0.0);
    track.addEvent (juce::MidiMessage::tempoMetaEvent ((int) roundHalfAwayFromZero (60'000'000.0 / timeline.bpm)), 0.0);
    track.addEvent (timeSignatureEvent (timeline.sigNumerator, timeline.sigDenominator), 0.0);

    juce::int64 lastTick = 0;
    for (const auto& m : fileTicksOf (messages, timeline))
    {
        track.addEvent (juce::MidiMessage (m.status, m.data1, m.data2), (double) m.tick);
        lastTick = std::max (lastTick, m.tick);
    }
    track.addEvent (juce::MidiMessage::endOfTrack(), (double) lastTick);

    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarter);
    file.addTrack (track);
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
    juce::TemporaryFile temp (destination);
    {
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk() || ! midiFile.writeTo (out))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}

} // namespace ov::midifile

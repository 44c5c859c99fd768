/*
 * Converts rendered events from sample positions to MIDI ticks in a one-track file held in memory,
 * and separately saves such a file to disk by way of a temporary one.
 */
#include "MidiFileExport.h"

#include <algorithm>
#include <cmath>

namespace ov::render
{

juce::MidiFile buildMidiFile (const std::vector<RenderedEvent>& events, const RenderOptions& options)
{
    // At 120 bpm and 48000 Hz this is 0.04, so sample 24000, one quarter note in, lands on tick
    // 960.
    const double ticksPerSample = options.bpm / 60.0 / options.sampleRate * midiFileTicksPerQuarter;

    juce::MidiMessageSequence track;
    // MIDI states tempo in microseconds per quarter note: 120 bpm becomes 500000.
    track.addEvent (juce::MidiMessage::tempoMetaEvent ((int) std::lround (60'000'000.0 / options.bpm)), 0.0);
    track.addEvent (juce::MidiMessage::timeSignatureMetaEvent (options.sigNumerator, options.sigDenominator), 0.0);

    double lastTick = 0.0;
    for (const auto& e : events)
    {
        // The file begins at the start position: what a pre-roll played before it lands on its first tick.
        const double tick = std::max (0.0, std::round ((double) e.sample * ticksPerSample));
        track.addEvent (juce::MidiMessage (e.status, e.data1, e.data2), tick);
        lastTick = tick;
    }

    // The track ends at the tick of the last event in the list, which relies on the events coming
    // in sample order.
    track.addEvent (juce::MidiMessage::endOfTrack(), lastTick);

    juce::MidiFile file;
    file.setTicksPerQuarterNote (midiFileTicksPerQuarter);
    file.addTrack (track);
    return file;
}

bool writeMidiFile (const juce::MidiFile& midiFile, const juce::File& destination)
{
    juce::TemporaryFile temp (destination);
    {
        // The inner scope closes the stream before the temporary file replaces the target.
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk() || ! midiFile.writeTo (out))
            return false;
        // Buffered bytes may reach the disk only here, so the status is checked again after the
        // flush.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}

} // namespace ov::render

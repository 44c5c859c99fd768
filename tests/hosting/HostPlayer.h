#pragma once

#include "render/TransportPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ov::hosting
{

// One note message the plug-in wrote, at an absolute sample of the run.
struct NoteEvent
{
    juce::int64 sample = 0;
    bool on = false;
    int note = 0;
    int velocity = 0;
    int channel = 1;

    bool operator== (const NoteEvent& o) const
    {
        return sample == o.sample && on == o.on && note == o.note && velocity == o.velocity && channel == o.channel;
    }
};

inline std::ostream& operator<< (std::ostream& os, const NoteEvent& e)
{
    return os << (e.on ? "on " : "off ") << e.note << " vel " << e.velocity << " ch " << e.channel << " @" << e.sample;
}

// What the receiving instruments would object to in a note stream: a note on a channel not among
// `channels` (by default channel 1 alone, where every head plays unless told otherwise), a note-off for a
// note that is not sounding on its channel, a note-on with velocity 0, or notes left sounding at the end.
inline juce::String problemsWithNotes (const std::vector<NoteEvent>& notes, std::initializer_list<int> channels = { 1 })
{
    bool sounding[17][128] = {};
    for (const auto& e : notes)
    {
        if (std::find (channels.begin(), channels.end(), e.channel) == channels.end())
            return "channel " + juce::String (e.channel) + " at sample " + juce::String (e.sample);
        if (e.on && e.velocity == 0)
            return "note-on with velocity 0 at sample " + juce::String (e.sample);
        if (! e.on && ! sounding[e.channel][e.note])
            return "note-off for silent note " + juce::String (e.note) + " at sample " + juce::String (e.sample);
        sounding[e.channel][e.note] = e.on;
    }
    for (int c = 1; c <= 16; ++c)
        for (int n = 0; n < 128; ++n)
            if (sounding[c][n])
                return "note " + juce::String (n) + " left sounding on channel " + juce::String (c);
    return {};
}

// What a host tells of its position each block: the beat, tempo and time signature; or only the sample
// position and whether it rolls, as jalv does under a JACK transport that has no timebase master.
enum class PositionReport
{
    beatAndTempo,
    frameAndSpeed
};

// A running host transport: tempo, time signature and start position, played in blocks whose sizes
// cycle through `blockSizes`, with an optional loop (active when loopEnd > loopStart) and note-ons
// played into the plug-in's MIDI input. With PositionReport::frameAndSpeed the sample position counts
// from the start of the timeline, startPpq quarters before the first block.
struct HostTransport
{
    PositionReport report = PositionReport::beatAndTempo;
    double sampleRate = 48000.0;
    std::vector<int> blockSizes { 480 };
    double bpm = 120.0;
    int numerator = 4;
    int denominator = 4;
    double startPpq = 0.0;
    double loopStart = 0.0;
    double loopEnd = 0.0;

    struct NoteIn
    {
        juce::int64 sample;
        int note;
    };
    std::vector<NoteIn> notesIn;
};

// Everything a run produced: the note messages and whether every sample of the audio output was silent.
struct PlayResult
{
    std::vector<NoteEvent> notes;
    bool audioSilent = true;
    int otherMessages = 0;
};

// Prepares the plug-in, plays `numSamples` samples of the transport (then one stopped block, so every
// note is released) and releases it again. SampleType float or double selects the processing precision.
template <typename SampleType = float>
PlayResult playTransport (juce::AudioPluginInstance& plugin, const HostTransport& transport, juce::int64 numSamples)
{
    render::TransportPlayHead playHead;
    plugin.setPlayHead (&playHead);

    int largestBlock = 1;
    for (int size : transport.blockSizes)
        largestBlock = std::max (largestBlock, size);

    plugin.setProcessingPrecision (std::is_same_v<SampleType, double> ? juce::AudioProcessor::doublePrecision
                                                                       : juce::AudioProcessor::singlePrecision);
    plugin.prepareToPlay (transport.sampleRate, largestBlock);

    juce::AudioBuffer<SampleType> audio (std::max (1, plugin.getTotalNumOutputChannels()), largestBlock);
    PlayResult result;
    const double samplesPerQuarter = transport.sampleRate * 60.0 / transport.bpm;

    // The host position is counted from the last loop wrap, so long runs gather no rounding error.
    double anchorPpq = transport.startPpq;
    juce::int64 anchorSample = 0;

    auto runBlock = [&] (juce::int64 start, int length, bool playing)
    {
        double ppq = anchorPpq + (double) (start - anchorSample) / samplesPerQuarter;
        if (transport.loopEnd > transport.loopStart && ppq >= transport.loopEnd)
        {
            anchorPpq = ppq = transport.loopStart + (ppq - transport.loopEnd);
            anchorSample = start;
        }

        if (transport.report == PositionReport::beatAndTempo)
        {
            playHead.set (playing, transport.bpm, transport.numerator, transport.denominator, ppq);
        }
        else
        {
            // Only the sample position and whether the transport rolls.
            juce::AudioPlayHead::PositionInfo frameAndSpeed;
            frameAndSpeed.setIsPlaying (playing);
            frameAndSpeed.setTimeInSamples ((juce::int64) std::llround (ppq * samplesPerQuarter));
            playHead.report (frameAndSpeed);
        }
        audio.setSize (audio.getNumChannels(), length, false, false, true);
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            juce::FloatVectorOperations::fill (audio.getWritePointer (ch), (SampleType) 0.5, length);

        juce::MidiBuffer midi;
        for (const auto& in : transport.notesIn)
            if (in.sample >= start && in.sample < start + length)
                midi.addEvent (juce::MidiMessage::noteOn (1, in.note, (juce::uint8) 100), (int) (in.sample - start));
        plugin.processBlock (audio, midi);

        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            if (audio.findMinMax (ch, 0, length) != juce::Range<SampleType>())
                result.audioSilent = false;

        for (const auto meta : midi)
        {
            const auto m = meta.getMessage();
            if (m.isNoteOnOrOff())
                result.notes.push_back ({ start + meta.samplePosition, m.isNoteOn(), m.getNoteNumber(), m.getVelocity(),
                                          m.getChannel() });
            else
                ++result.otherMessages;
        }
    };

    juce::int64 done = 0;
    for (size_t i = 0; done < numSamples; ++i)
    {
        const int length = (int) std::min<juce::int64> (transport.blockSizes[i % transport.blockSizes.size()], numSamples - done);
        runBlock (done, std::max (1, length), true);
        done += std::max (1, length);
    }
    runBlock (done, std::min (largestBlock, 64), false);

    plugin.releaseResources();
    plugin.setPlayHead (nullptr);
    return result;
}

} // namespace ov::hosting

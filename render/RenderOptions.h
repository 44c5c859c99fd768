#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace ov::render
{

struct ParameterSetting
{
    juce::String id;
    float value = 0.0f;
};

struct NoteIn
{
    juce::int64 sample = 0;
    int note = 60;
    int velocity = 100;
};

// What a render plays: the program and settings, the simulated host transport, and what to write.
struct RenderOptions
{
    std::optional<int> program;
    juce::File presetFile;
    std::vector<ParameterSetting> settings;
    double bpm = 120.0;
    int sigNumerator = 4;
    int sigDenominator = 4;
    double startPpq = 0.0;
    double bars = 4.0;
    std::optional<double> beats;
    double sampleRate = 48000.0;
    int blockSize = 512;
    std::optional<std::pair<double, double>> loop;
    std::optional<int> ppqResolution; // report positions rounded to 1/N quarter note, as some hosts do
    int prerollSamples = 0;           // playing blocks at negative positions before the start
    std::vector<NoteIn> notesIn;
    juce::File outFile;
    bool printEvents = false;
    bool showHelp = false;
    bool listPrograms = false;
    bool listParameters = false;

    double ppqPerBar() const noexcept { return 4.0 * sigNumerator / sigDenominator; }
    double lengthInQuarters() const noexcept { return beats ? *beats : bars * ppqPerBar(); }
};

} // namespace ov::render

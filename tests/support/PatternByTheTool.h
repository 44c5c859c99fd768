#pragma once

// What orvik-render writes for a processor's state saved as a preset file: the reference the panel's
// pattern drag and export are held to. Needs ORVIK_RENDER_EXE, the built tool.

#include "plugin/OrvikProcessor.h"
#include "programs/UserPresets.h"
#include "render/TransportPlayHead.h"

#include <gtest/gtest.h>

namespace ov::test
{
struct HostReport
{
    double bpm = 120.0;
    int numerator = 4, denominator = 4;
};

// Plays a few blocks with the host reporting this tempo and time signature, from the start.
inline void playUnderHost (OrvikProcessor& processor, const HostReport& host)
{
    render::TransportPlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    double ppq = 0.0;

    for (int block = 0; block < 8; ++block)
    {
        juce::MidiBuffer midi;
        playHead.set (true, host.bpm, host.numerator, host.denominator, ppq);
        processor.processBlock (audio, midi);
        ppq += 512.0 / 48000.0 * host.bpm / 60.0;
    }
    processor.setPlayHead (nullptr);
}

inline juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

// The state saved as a preset file in `folder`, named after the program as SAVE would name it.
inline juce::File saveStateAsPresetFile (OrvikProcessor& processor, const juce::File& folder)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    EXPECT_NE (xml, nullptr);
    const auto file = folder.getChildFile (processor.getPresetName() + ".orvik");
    EXPECT_TRUE (xml != nullptr && writePresetFile (file, *xml));
    return file;
}

// Runs `orvik-render --preset FILE --bpm B --sig N/D --bars N --out F` and returns the file's bytes.
inline juce::MemoryBlock renderedByTheTool (const juce::File& preset, const HostReport& host, int bars)
{
    const auto out = preset.getSiblingFile ("by-the-tool.mid");
    juce::ChildProcess tool;
    const juce::StringArray command { ORVIK_RENDER_EXE, "--preset", preset.getFullPathName(),
                                      "--bpm", juce::String (host.bpm),
                                      "--sig", juce::String (host.numerator) + "/" + juce::String (host.denominator),
                                      "--bars", juce::String (bars), "--out", out.getFullPathName() };
    EXPECT_TRUE (tool.start (command, juce::ChildProcess::wantStdErr));
    const auto errors = tool.readAllProcessOutput();
    tool.waitForProcessToFinish (60000);
    EXPECT_EQ (tool.getExitCode(), 0u) << errors;
    return bytesOf (out);
}

// The same, for the processor's current state.
inline juce::MemoryBlock renderedByTheTool (OrvikProcessor& processor, const juce::File& folder, const HostReport& host,
                                            int bars)
{
    return renderedByTheTool (saveStateAsPresetFile (processor, folder), host, bars);
}
} // namespace ov::test

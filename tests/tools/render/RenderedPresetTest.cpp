#include "render/RenderSession.h"
#include "TemporaryHome.h"
#include "plugin/OrvikProcessor.h"

#include <gtest/gtest.h>

namespace ov
{
namespace
{
// One line per event, as orvik-render --events prints them: ABS_SAMPLE STATUS DATA1 DATA2.
juce::String eventLines (const std::vector<render::RenderedEvent>& events)
{
    juce::String text;

    for (const auto& e : events)
        text << juce::String (e.sample) << ' ' << (int) e.status << ' ' << (int) e.data1 << ' ' << (int) e.data2 << '\n';

    return text;
}

// Runs orvik-render with the given arguments and returns its standard output; fails on a bad exit.
juce::String runRender (const juce::StringArray& arguments)
{
    juce::StringArray command { ORVIK_RENDER_EXE };
    command.addArray (arguments);

    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut))
        return "could not start " ORVIK_RENDER_EXE;

    const auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    return process.getExitCode() == 0 ? output : "exit code " + juce::String (process.getExitCode());
}

TEST (RenderedPreset, PlaysTheSameNotesAsTheStateItWasSavedFrom)
{
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    const test::TemporaryHome home;

    // A state far from program 0: another program, rolled notes and gates, two parameters moved.
    OrvikProcessor source;
    source.applyPreset (9);
    source.diceLayer (layerNote);
    source.diceLayer (layerGate);
    source.diceLayer (layerRatchet);
    for (const auto& [id, value] : { std::pair { "root", 3.0f }, std::pair { "h2_dir", 2.0f } })
    {
        auto* parameter = source.findParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    ASSERT_TRUE (source.saveUserPreset ("End To End"));
    const auto presetFile = OrvikProcessor::getPresetsFolder().getChildFile ("End To End.orvik");

    render::RenderOptions options;
    options.bars = 8;
    const auto expected = eventLines (render::renderTransport (source, options));

    const auto rendered = runRender ({ "--preset", presetFile.getFullPathName(), "--bars", "8", "--events" });
    const auto programZero = runRender ({ "--bars", "8", "--events" });

    EXPECT_GT (juce::StringArray::fromLines (expected.trim()).size(), 32) << "the state plays notes";
    EXPECT_EQ (rendered, expected);
    EXPECT_NE (programZero, expected) << "the preset, not the default program, made these notes";
}

} // namespace
} // namespace ov

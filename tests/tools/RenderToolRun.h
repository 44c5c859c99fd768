/*
 * Gives the tool's tests two routes to a rendering: runRender starts the built program and brings
 * back its exit status and captured text, while render parses the arguments, configures a fresh
 * processor and returns the events directly. TempFolder holds a test's files and removes them when
 * it goes out of scope.
 */
#pragma once

// Runs orvik-render as a program, or its render session in this process, for the tool's tests.

#include "RenderOptions.h"
#include "RenderSession.h"
#include "plugin/OrvikProcessor.h"

#include <gtest/gtest.h>

namespace ov::test
{
struct RunResult
{
    int exitCode = -1;
    juce::String output;
};

inline RunResult runRender (const juce::StringArray& args, int streams)
{
    juce::StringArray command { ORVIK_RENDER_EXE };
    command.addArray (args);
    juce::ChildProcess process;
    if (! process.start (command, streams))
        return {};
    RunResult result;
    // Reading comes before waiting: it goes on until the child closes its output, so a full pipe
    // cannot block the child.
    result.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (30000);
    result.exitCode = (int) process.getExitCode();
    return result;
}

inline std::vector<ov::render::RenderedEvent> render (const juce::StringArray& args)
{
    const auto parsed = ov::render::parseRenderOptions (args);
    EXPECT_TRUE (parsed.error.isEmpty()) << parsed.error;
    OrvikProcessor processor;
    EXPECT_TRUE (ov::render::configureProcessor (processor, parsed.options).isEmpty());
    return ov::render::renderTransport (processor, parsed.options);
}

struct TempFolder
{
    juce::File dir = juce::File::createTempFile ("orvik-render-test");
    TempFolder() { dir.createDirectory(); }
    ~TempFolder() { dir.deleteRecursively(); }
};

} // namespace ov::test

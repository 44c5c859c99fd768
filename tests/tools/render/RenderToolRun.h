#pragma once

// Runs orvik-render as a program, or its render session in this process, for the tool's tests.

#include "RenderArguments.h"
#include "render/RenderSession.h"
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

// Where the live output retriggers a pitch (note-on, note-off, note-on of it on one sample, other pitches
// possibly in between): the second note-on of each, the one that sounds.
inline std::vector<ov::render::RenderedEvent> retriggeredStarts (const std::vector<ov::render::RenderedEvent>& events)
{
    auto nextOfPitch = [&] (size_t from, int pitch)
    {
        for (size_t j = from + 1; j < events.size(); ++j)
            if (events[j].data1 == pitch)
                return j;
        return events.size();
    };
    std::vector<ov::render::RenderedEvent> starts;
    for (size_t i = 0; i < events.size(); ++i)
    {
        if (events[i].status != 0x90)
            continue;
        const auto off = nextOfPitch (i, events[i].data1);
        const auto on = off < events.size() ? nextOfPitch (off, events[i].data1) : events.size();
        if (on < events.size() && events[off].status == 0x80 && events[on].status == 0x90
            && events[off].sample == events[i].sample && events[on].sample == events[i].sample)
            starts.push_back (events[on]);
    }
    return starts;
}

struct TempFolder
{
    juce::File dir = juce::File::createTempFile ("orvik-render-test");
    TempFolder() { dir.createDirectory(); }
    ~TempFolder() { dir.deleteRecursively(); }
};

} // namespace ov::test

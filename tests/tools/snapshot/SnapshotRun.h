#pragma once

#include <juce_core/juce_core.h>

/** Runs orvik-snapshot with the arguments and collects what it printed on the streams asked for
    (juce::ChildProcess::wantStdOut, wantStdErr). */
struct SnapshotRun
{
    int exitCode = -1;
    juce::String output;
};

inline SnapshotRun runSnapshot (const juce::StringArray& args, int streams = juce::ChildProcess::wantStdErr)
{
    juce::StringArray command { ORVIK_SNAPSHOT_EXE };
    command.addArray (args);
    juce::ChildProcess process;
    SnapshotRun run;

    if (process.start (command, streams))
    {
        run.output = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);
        run.exitCode = (int) process.getExitCode();
    }

    return run;
}

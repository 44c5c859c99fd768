#pragma once

#include <juce_core/juce_core.h>

namespace ov::snapshot
{
struct SnapshotOptions
{
    juce::File folder;        // where the PNGs go
    int program = 0;          // factory program shown
    double playQuarters = 0;  // how long the transport plays before the pictures are taken
    juce::File layoutJson;    // set: write the panel's rectangles for the artwork generator instead
};

struct SnapshotParse
{
    SnapshotOptions options;
    juce::String error; // empty when the arguments are good
};

/** Parses the command line (without the program name); every problem is one line of text. */
SnapshotParse parseSnapshotOptions (const juce::StringArray& args);

juce::String snapshotUsage();
} // namespace ov::snapshot

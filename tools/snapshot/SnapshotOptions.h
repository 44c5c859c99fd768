#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace ov::snapshot
{
struct SnapshotOptions
{
    juce::File folder;        // where the PNGs go
    int program = 0;          // factory program shown
    double playQuarters = 0;  // how long the transport plays before the pictures are taken
    juce::File layoutJson;    // set: write the panel's rectangles for the artwork generator instead
    juce::File docsFolder;    // set: write the README's and the manual's pictures into this folder instead

    // The pointer resting on the panel (the help panel explains what is under it): a control by its
    // component ID, or a point in panel units. Both empty: the pointer is off the editor.
    juce::String hoverControl;
    std::optional<juce::Point<float>> hoverPoint;

    bool programMenu = false; // the program menu open at the tape, on the current program's category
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

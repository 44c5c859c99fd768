#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ov::snapshot
{
/** The pictures of the README and the manual, as paths relative to the docs folder
    ("panel-1.0.png", "manual/heads.png", ...), in the order they are written. */
juce::StringArray docsPictureNames();

/** Where the manual's pictures lie inside the docs folder. */
constexpr const char* manualPictureFolder = "manual";

struct DocsWrite
{
    juce::Array<juce::File> written;
    juce::String error; // empty when every picture was written
};

/** Renders every picture of docsPictureNames into the docs folder (sub-folders are made): each one a
    scene (a factory program, a few edits, some playing, perhaps the pointer resting on a control)
    shown by the editor at scale 1.0 and cut to the whole panel, the top row or one section frame.
    Needs the GUI initialised. */
DocsWrite writeDocsPictures (const juce::File& docsFolder);
} // namespace ov::snapshot

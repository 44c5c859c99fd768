#pragma once

#include "render/RenderOptions.h"

namespace ov::render
{

struct ParseResult
{
    RenderOptions options;
    juce::String error; // empty when the arguments are good
};

// Parses the command line (without the program name). Every problem is reported as one line of text.
ParseResult parseRenderOptions (const juce::StringArray& args);

juce::String usageText();

} // namespace ov::render

/*
 * Takes argv as UTF-8 without the program name; output needs no setup here.
 */
#include "Console.h"

namespace ov::render::console
{
juce::StringArray programArguments (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));
    return args;
}

void writeOutputAsItIs() {}
} // namespace ov::render::console

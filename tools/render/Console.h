#pragma once

#include <juce_core/juce_core.h>

// What a command-line tool needs of the platform's console.
namespace ov::render::console
{
/** The program's arguments (without its name) as text: on Windows read from the wide command line, so
    that any file name comes through, whatever the system's code page. */
juce::StringArray programArguments (int argc, char* argv[]);

/** Makes standard output and error write the program's bytes as they are: UTF-8 text with LF line ends
    on every platform (on Windows the C runtime would otherwise put CR before each LF). */
void writeOutputAsItIs();
} // namespace ov::render::console

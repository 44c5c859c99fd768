/*
 * Reads the arguments from the process's wide command line, since argv in the ANSI code page can
 * lose characters, and switches both output streams to binary so that '\n' isn't written as CR LF.
 */
#include "Console.h"

#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>
#include <cstdio>

namespace ov::render::console
{
juce::StringArray programArguments (int, char*[])
{
    juce::StringArray args;
    int count = 0;

    if (auto** wide = ::CommandLineToArgvW (::GetCommandLineW(), &count))
    {
        // Index 0 is the program itself.
        for (int i = 1; i < count; ++i)
            args.add (juce::String (wide[i]));
        ::LocalFree (wide);
    }

    return args;
}

void writeOutputAsItIs()
{
    ::_setmode (::_fileno (stdout), _O_BINARY);
    ::_setmode (::_fileno (stderr), _O_BINARY);
    // A console shows the UTF-8 text as such.
    ::SetConsoleOutputCP (CP_UTF8);
}
} // namespace ov::render::console

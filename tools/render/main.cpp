// orvik-render: plays a simulated host transport through one Orvik processor, offline, and prints or
// exports the MIDI it writes.
#include "MidiFileExport.h"
#include "RenderOptions.h"
#include "RenderSession.h"
#include "plugin/OrvikProcessor.h"

#include <iostream>

namespace
{
constexpr int exitBadInput = 2;
constexpr int exitWriteFailed = 1;

int badInput (const juce::String& message)
{
    std::cerr << "orvik-render: " << message << std::endl;
    return exitBadInput;
}

void printEvents (const std::vector<ov::render::RenderedEvent>& events)
{
    for (const auto& e : events)
        std::cout << e.sample << ' ' << (int) e.status << ' ' << (int) e.data1 << ' ' << (int) e.data2 << '\n';
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    const auto parsed = ov::render::parseRenderOptions (args);
    if (parsed.error.isNotEmpty())
        return badInput (parsed.error);

    const auto& options = parsed.options;
    if (options.showHelp)
    {
        std::cout << ov::render::usageText();
        return 0;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    OrvikProcessor processor;
    if (const auto error = ov::render::configureProcessor (processor, options); error.isNotEmpty())
        return badInput (error);

    const auto events = ov::render::renderTransport (processor, options);

    if (options.printEvents)
        printEvents (events);

    if (options.outFile != juce::File())
    {
        if (! ov::render::writeMidiFile (ov::render::buildMidiFile (events, options), options.outFile))
        {
            std::cerr << "orvik-render: could not write '" << options.outFile.getFullPathName() << "'" << std::endl;
            return exitWriteFailed;
        }
        // With --events, stdout carries the event list only.
        auto& status = options.printEvents ? std::cerr : std::cout;
        status << "wrote " << events.size() << " MIDI events to " << options.outFile.getFullPathName() << std::endl;
    }

    return 0;
}

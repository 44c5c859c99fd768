// orvik-render: plays a simulated host transport through one Orvik processor, offline, and prints or
// exports the MIDI it writes.
#include "Console.h"
#include "Listings.h"
#include "RenderArguments.h"
#include "RenderSummary.h"
#include "plugin/OrvikProcessor.h"
#include "render/RenderSession.h"
#include "render/RenderedFile.h"

#include <iostream>

namespace
{
// Bad arguments and a configuration the processor refuses end with 2, a failed file write with 1,
// and everything else with 0.
constexpr int exitBadInput = 2;
constexpr int exitWriteFailed = 1;

int badInput (const juce::String& message)
{
    std::cerr << "orvik-render: " << message << std::endl;
    return exitBadInput;
}

void printEvents (const std::vector<ov::render::RenderedEvent>& events)
{
    // The casts print the bytes as decimal numbers, since a stream would show a byte-sized value
    // as a character. A note-on for middle C on channel 1 reads "0 144 60 100".
    for (const auto& e : events)
        std::cout << e.sample << ' ' << (int) e.status << ' ' << (int) e.data1 << ' ' << (int) e.data2 << '\n';
}

int writeFile (const std::vector<ov::render::RenderedEvent>& events, const ov::render::RenderOptions& options,
               const juce::String& programName)
{
    if (! ov::render::writeRenderedFile (events, options, programName, options.outFile))
    {
        std::cerr << "orvik-render: could not write '" << options.outFile.getFullPathName() << "'" << std::endl;
        return exitWriteFailed;
    }
    // With --events, stdout carries the event list only.
    auto& status = options.printEvents ? std::cerr : std::cout;
    status << "wrote " << events.size() << " MIDI events to " << options.outFile.getFullPathName() << std::endl;
    return 0;
}

void printLists (const ov::render::RenderOptions& options, OrvikProcessor& processor)
{
    // Both lists may be asked for at once; the programs then come first.
    if (options.listPrograms)
        std::cout << ov::render::programListText();
    if (options.listParameters)
        std::cout << ov::render::parameterListText (processor);
}
} // namespace

int main (int argc, char* argv[])
{
    // Comes before anything is printed, so that error messages and the help text go through the
    // same stream setup.
    ov::render::console::writeOutputAsItIs();
    const auto parsed = ov::render::parseRenderOptions (ov::render::console::programArguments (argc, argv));
    if (parsed.error.isNotEmpty())
        return badInput (parsed.error);

    const auto& options = parsed.options;
    if (options.showHelp)
    {
        std::cout << ov::render::usageText();
        return 0;
    }

    // Declared before the processor, so it is destroyed after it: JUCE stays initialised for the
    // processor's whole life.
    const juce::ScopedJuceInitialiser_GUI juce;
    OrvikProcessor processor;
    // Lists are printed before the options are applied, so --program, --preset and --set don't
    // affect them.
    if (options.listPrograms || options.listParameters)
    {
        printLists (options, processor);
        return 0;
    }

    if (const auto error = ov::render::configureProcessor (processor, options); error.isNotEmpty())
        return badInput (error);

    const auto events = ov::render::renderTransport (processor, options);
    // Read after configuring, so it names the program or preset that was really loaded.
    const auto programName = processor.getPresetName();

    if (options.printEvents)
        printEvents (events);

    // --events and --out work together: the events are printed first, then the file is written and
    // its result becomes the exit code.
    if (options.outFile != juce::File())
        return writeFile (events, options, programName);

    // Reached without --out; the summary is left out when events were printed, to keep the list
    // clean for other tools.
    if (! options.printEvents)
        std::cout << ov::render::renderSummary (options, programName,
                                                ov::midifile::countFileNotes (events, ov::render::timelineOf (options)))
                  << std::endl;
    return 0;
}

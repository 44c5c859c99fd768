// orvik-render as a tool: its lists, programs by name, the summary line and the manual page.
#include "render/MidiFileExport.h"
#include "RenderArguments.h"
#include "RenderToolRun.h"
#include "plugin/OrvikProcessor.h"
#include "plugin/ParameterLayout.h"
#include "programs/FactoryPrograms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

namespace
{
using ov::test::runRender;

// Runs the tool with its standard output captured and returns that output as lines. A non-zero
// exit code is recorded as a failure but does not stop the caller, which still gets whatever was
// printed.
juce::StringArray outputLines (const juce::StringArray& args)
{
    const auto result = runRender (args, juce::ChildProcess::wantStdOut);
    EXPECT_EQ (result.exitCode, 0) << args.joinIntoString (" ");
    // The final newline has to go first: fromLines would turn it into an empty last line and put
    // the callers' line counts off by one.
    return juce::StringArray::fromLines (result.output.trimEnd());
}

juce::StringArray fieldsOf (const juce::String& line)
{
    // The empty set of quote characters makes a quotation mark in a field ordinary text, so a tab
    // splits the line wherever it stands.
    juce::StringArray fields;
    fields.addTokens (line, "\t", "");
    return fields;
}
} // namespace

TEST (RenderToolLists, ProgramsOneALineWithNumberCategoryAndName)
{
    const auto lines = outputLines ({ "--list-programs" });
    // The loop below takes category and name by line index, so a wrong number of lines ends the
    // test here.
    ASSERT_EQ (lines.size(), ov::programs::count);
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ (fieldsOf (lines[i]), (juce::StringArray { juce::String (i), ov::programs::category (i), ov::programs::name (i) }));
    // A line spelled out by hand pins the text itself; the loop alone would still pass if the tool
    // and the program table changed together.
    EXPECT_EQ (lines[7], "7\tGenerative\tPentatonic Rain");
}

TEST (RenderToolLists, ParametersInHostOrderWithRangeDefaultAndChoices)
{
    const auto lines = outputLines ({ "--list-params" });
    OrvikProcessor processor;
    const auto& parameters = processor.getParameters();
    // Line i is compared with parameter i throughout, so the counts must agree before any index is
    // used.
    ASSERT_EQ (lines.size(), parameters.size());
    for (int i = 0; i < lines.size(); ++i)
    {
        const auto* p = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (p, nullptr);
        const auto fields = fieldsOf (lines[i]);
        // A choice parameter carries a fifth field with its choices joined by "|"; other
        // parameters stop at the default.
        const bool isChoice = dynamic_cast<juce::AudioParameterChoice*> (parameters[i]) != nullptr;
        ASSERT_EQ (fields.size(), isChoice ? 5 : 4) << lines[i];
        EXPECT_EQ (fields[0], p->getParameterID());
        // The length limit is far above any name here, so the full name is compared and not a
        // shortened one.
        EXPECT_EQ (fields[1], p->getName (1024));
        // Ties three orders together: the printed lines, the processor's parameters and the id
        // list.
        EXPECT_EQ (fields[0], ov::allParameterIds()[i]);
    }

    // One of each kind, as a user reads them.
    EXPECT_EQ (lines[0], "root\tKey\t0..11\t0\tC|C#|D|D#|E|F|F#|G|G#|A|A#|B");
    // Range and default of a choice are indices into its list: six choices give 0..5, and default
    // 3 is the fourth, 1/16.
    EXPECT_EQ (lines[3], "rate\tRate\t0..5\t3\t1/4|1/8|1/8T|1/16|1/16T|1/32");
    EXPECT_EQ (lines[4], "steps\tLength\t1..16\t16");
    EXPECT_EQ (lines[6], "gate\tGate\t0.05..1\t0.85");
    EXPECT_EQ (lines[10], "keys\tKeys Shift\t0..1\t0");
    EXPECT_EQ (lines[13], "h1_on\tHead A On\t0..1\t1");
    EXPECT_EQ (lines[16], "h1_oct\tHead A Octave\t-2..2\t0");
    EXPECT_EQ (lines[37], "h1_ch\tHead A Channel\t1..16\t1") << "the channels after every earlier parameter";
    EXPECT_EQ (lines[40], "h4_ch\tHead D Channel\t1..16\t1");
}

// A round trip: the range printed for a parameter is cut into its two ends, and each end goes back
// in through --set as a user would type it.
TEST (RenderToolLists, EveryListedParameterTakesItsRangeEndsThroughSet)
{
    for (const auto& line : outputLines ({ "--list-params" }))
    {
        const auto fields = fieldsOf (line);
        const auto range = fields[2];
        // The split is at the first double dot, so a decimal point or a minus sign does no harm:
        // "0.05..1" gives "0.05" and "1", "-2..2" gives "-2" and "2".
        for (const auto& end : { range.upToFirstOccurrenceOf ("..", false, false), range.fromFirstOccurrenceOf ("..", false, false) })
        {
            const auto parsed = ov::render::parseRenderOptions ({ "--set", fields[0] + "=" + end });
            ASSERT_TRUE (parsed.error.isEmpty()) << parsed.error;
            // A new processor for each end, so a value is set on the defaults and not on what the
            // previous end left behind. Both steps report failure as text, and an empty string
            // means success.
            OrvikProcessor processor;
            EXPECT_TRUE (ov::render::configureProcessor (processor, parsed.options).isEmpty()) << line;
        }
    }
}

TEST (RenderToolPrograms, AProgramIsFoundByItsWholeNameInAnyCase)
{
    for (int i = 0; i < ov::programs::count; ++i)
    {
        const auto name = ov::programs::name (i);
        // Each spelling must lead back to index i, so two programs whose names differ only in case
        // would fail here.
        for (const auto& spelling : { name, name.toUpperCase(), name.toLowerCase() })
        {
            const auto parsed = ov::render::parseRenderOptions ({ "--program", spelling });
            ASSERT_TRUE (parsed.error.isEmpty()) << spelling << ": " << parsed.error;
            EXPECT_EQ (parsed.options.program, i) << spelling;
        }
    }
    // Beyond the parsed number, the name and the number must render the same events.
    EXPECT_EQ (ov::test::render ({ "--program", "hypnotic sevens", "--bars", "1" }),
               ov::test::render ({ "--program", "12", "--bars", "1" }));
}

TEST (RenderToolSummary, WithoutOutOrEventsOneLineTellsWhatWouldBeRendered)
{
    struct Case
    {
        juce::StringArray args;
        juce::String expectedStart;
    };
    // The third case is the fractional one: a bar of 7/8 is 3.5 quarters, so 8.75 beats make 2.5
    // bars. The last case covers the singular "1 bar".
    const Case cases[] = {
        { { "--program", "7" }, "program 7 \"Pentatonic Rain\": 4 bars of 4/4 at 120 bpm, " },
        { {}, "program 0 \"Orvik\": 4 bars of 4/4 at 120 bpm, " },
        { { "--program", "glass arp", "--sig", "7/8", "--beats", "8.75", "--bpm", "97.5" },
          "program 9 \"Glass Arp\": 2.5 bars of 7/8 at 97.5 bpm, " },
        { { "--program", "3", "--sig", "3/4", "--bars", "1" }, "program 3 \"Canon in Halves\": 1 bar of 3/4 at 120 bpm, " },
    };

    for (const auto& c : cases)
    {
        const auto lines = outputLines (c.args);
        ASSERT_EQ (lines.size(), 1) << c.args.joinIntoString (" ");
        EXPECT_TRUE (lines[0].startsWith (c.expectedStart)) << lines[0];

        // The notes are the note-ons played, less the empty first copies of same-sample retriggers.
        const auto events = ov::test::render (c.args);
        // The status test matches note-ons on channel 1. The cast keeps the subtraction signed;
        // with an unsigned size, a negative result could wrap to a huge number and pass the check
        // that follows.
        const auto notes = std::count_if (events.begin(), events.end(), [] (const auto& e) { return e.status == 0x90; })
                           - (long) ov::test::retriggeredStarts (events).size();
        EXPECT_GT (notes, 0);
        // Equality over the whole line, where the check above looked at the start, proves that
        // nothing follows the note count.
        EXPECT_EQ (lines[0], c.expectedStart + juce::String ((int) notes) + (notes == 1 ? " note" : " notes"));
    }
}

TEST (RenderToolSummary, APresetIsNamedByItsFile)
{
    ov::test::TempFolder temp;
    const auto preset = temp.dir.getChildFile ("Night Walk.orvik");
    OrvikProcessor source;
    // The saved state comes from program 11, yet the summary has to show the file's name without
    // its extension. The space in that name also shows that the path reaches the tool as one
    // argument.
    source.applyPreset (11);
    ASSERT_TRUE (source.buildStateTree().createXml()->writeTo (preset));

    const auto lines = outputLines ({ "--preset", preset.getFullPathName(), "--bars", "2" });
    ASSERT_EQ (lines.size(), 1);
    EXPECT_TRUE (lines[0].startsWith ("preset \"Night Walk\": 2 bars of 4/4 at 120 bpm, ")) << lines[0];
}

// Every option of --help is explained in the manual page, and the page names no option the tool lacks.
TEST (RenderToolManual, ThePageAndHelpNameTheSameOptions)
{
    const auto page = juce::File (ORVIK_SOURCE_DIR).getChildFile ("tools/render/orvik-render.1").loadFileAsString();
    // A file that cannot be read loads as an empty string, so a missing page stops the test here
    // and not in a long list of absent options.
    ASSERT_TRUE (page.contains (".SH OPTIONS"));
    // The page source writes a hyphen as "\-"; with those turned into plain hyphens, one pattern
    // serves both texts.
    const auto plainPage = page.replace ("\\-", "-").toStdString();
    const auto help = ov::render::usageText().toStdString();

    auto optionsIn = [] (const std::string& text)
    {
        std::set<std::string> options;
        // A match must end in a letter, so punctuation or a hyphen after an option stays out,
        // while inner hyphens, as in --sample-rate, are kept. The set merges repeated mentions.
        const std::regex option ("--[a-z][a-z-]*[a-z]");
        for (auto it = std::sregex_iterator (text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
            options.insert (it->str());
        return options;
    };

    const auto inHelp = optionsIn (help);
    // A lower bound, because two empty sets would also be equal.
    EXPECT_GE (inHelp.size(), 19u);
    EXPECT_EQ (optionsIn (plainPage), inHelp);
    // An entry is a .TP line followed by .B, .BI or .BR and the option. The space or newline
    // required after it keeps a longer option that begins with the same letters from counting.
    for (const auto& option : inHelp)
        EXPECT_TRUE (std::regex_search (plainPage, std::regex ("\\.TP\n\\.B[IR]? " + option + "[ \n]")))
            << option << " has no entry of its own";
    for (const auto& section : { "NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "EXAMPLES", "SEE ALSO" })
        EXPECT_TRUE (page.contains (juce::String (".SH ") + section)) << section;
}

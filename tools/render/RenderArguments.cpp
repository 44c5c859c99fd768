/*
 * Turns the argument list into a RenderOptions or one error text. A loop looks each option up in a
 * table of handlers, and a handler takes its own value, if it needs one, from the same list
 * through a shared index. The first error ends the loop, and options read before it stay in the
 * result, so callers must look at the error first. Rules that span several options are checked
 * after the loop, because options may come in any order.
 */
#include "RenderArguments.h"

#include "render/MidiMetaEvents.h"
#include "plugin/ParameterLayout.h"
#include "programs/FactoryPrograms.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace ov::render
{

namespace
{
constexpr int maxPpqResolution = 1000000;
// 1048576 samples, about 21.8 seconds at 48 kHz.
constexpr int maxPrerollSamples = 1 << 20;

// Accepts text only if the whole of it, apart from outer spaces, is one finite number: "97.5"
// passes, while "97.5x", "inf" and "1e999" give nothing.
std::optional<double> parseNumber (const juce::String& text)
{
    const auto utf8 = text.trim().toStdString();
    if (utf8.empty())
        return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an older error would otherwise
    // make a good number fail.
    errno = 0;
    const double v = std::strtod (utf8.c_str(), &end);
    // The end pointer must reach the end of the text, which turns down trailing characters and
    // text with no number at all. strtod itself accepts "inf" and "nan", hence the finite test.
    if (errno != 0 || end != utf8.c_str() + utf8.size() || ! std::isfinite (v))
        return std::nullopt;
    return v;
}

// Whole decimal numbers only: "010" is 10, while "4.0" and "0x10" fail because reading stops
// before the end. Values beyond 64 bits fail through errno instead of being clamped.
std::optional<juce::int64> parseInteger (const juce::String& text)
{
    const auto utf8 = text.trim().toStdString();
    if (utf8.empty())
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll (utf8.c_str(), &end, 10);
    if (errno != 0 || end != utf8.c_str() + utf8.size())
        return std::nullopt;
    return (juce::int64) v;
}

// Holds a reference to the argument array, so the array must outlive the parser. One parser serves
// one run, since index and result aren't reset.
class Parser
{
public:
    explicit Parser (const juce::StringArray& argsToParse) : args (argsToParse) {}

    ParseResult run()
    {
        while (index < args.size() && result.error.isEmpty())
        {
            const auto option = args[index++];
            // The match is exact, including case and the leading dashes.
            const auto handler = handlers().find (option);
            if (handler == handlers().end())
                fail ("unknown option '" + option + "'");
            else
                handler->second (*this);
        }
        // Waits until every option is read, so "--out a.mid --sig 7/8" and the reverse order get
        // the same check.
        checkFileSignature();
        return result;
    }

private:
    using Handler = std::function<void (Parser&)>;

    static const std::map<juce::String, Handler>& handlers()
    {
        // Built once and shared by all parsers, which is why the entries capture nothing and get
        // the parser as an argument. A repeated option overwrites its earlier value, except --set
        // and --note-in, which collect. --bars also clears an earlier --beats, so that the later
        // length counts.
        static const std::map<juce::String, Handler> table {
            { "--program", [] (Parser& p) { p.program(); } },
            { "--preset", [] (Parser& p) { p.preset(); } },
            { "--set", [] (Parser& p) { p.setParameter(); } },
            { "--bpm", [] (Parser& p) { p.positive ("--bpm", p.opts().bpm); } },
            { "--sig", [] (Parser& p) { p.signature(); } },
            { "--start", [] (Parser& p) { p.number ("--start", p.opts().startPpq); } },
            { "--bars", [] (Parser& p) { p.positive ("--bars", p.opts().bars); p.opts().beats.reset(); } },
            { "--beats", [] (Parser& p) { p.beats(); } },
            { "--sample-rate", [] (Parser& p) { p.positive ("--sample-rate", p.opts().sampleRate); } },
            { "--block", [] (Parser& p) { p.blockSize(); } },
            { "--loop", [] (Parser& p) { p.loop(); } },
            { "--ppq-resolution", [] (Parser& p) { p.ppqResolution(); } },
            { "--preroll", [] (Parser& p) { p.preroll(); } },
            { "--note-in", [] (Parser& p) { p.noteIn(); } },
            { "--out", [] (Parser& p) { p.outFile(); } },
            { "--events", [] (Parser& p) { p.opts().printEvents = true; } },
            { "--list-programs", [] (Parser& p) { p.opts().listPrograms = true; } },
            { "--list-params", [] (Parser& p) { p.opts().listParameters = true; } },
            { "--help", [] (Parser& p) { p.opts().showHelp = true; } },
        };
        return table;
    }

    RenderOptions& opts() { return result.options; }

    void fail (const juce::String& message)
    {
        // Keeps the first message; a later failure can't replace the cause.
        if (result.error.isEmpty())
            result.error = message;
    }

    // Takes the next argument whatever it looks like, so a negative number such as the -2 in
    // "--start -2" is read as a value and not as an option.
    std::optional<juce::String> value (const char* option)
    {
        if (index >= args.size())
        {
            fail (juce::String ("missing value for ") + option);
            return std::nullopt;
        }
        return args[index++];
    }

    void number (const char* option, double& target)
    {
        if (const auto text = value (option))
        {
            if (const auto v = parseNumber (*text))
                target = *v;
            else
                fail (juce::String ("malformed value for ") + option + ": '" + *text + "'");
        }
    }

    void positive (const char* option, double& target)
    {
        // Starts from the current value, so a missing or malformed argument writes back what was
        // there.
        double v = target;
        number (option, v);
        if (result.error.isEmpty() && ! (v > 0.0))
            fail (juce::String (option) + " must be positive");
        target = v;
    }

    void program()
    {
        const auto text = value ("--program");
        if (! text)
            return;
        // A number wins over a name. A number outside the table isn't an error yet: it is tried as
        // a name first, and only then does the option fail.
        auto chosen = programNumbered (*text);
        if (! chosen)
            chosen = programNamed (*text);
        if (! chosen)
            return fail ("--program takes a factory program number from 0 to " + juce::String (ov::programs::count - 1)
                         + " or its name, not '" + *text + "'");
        opts().program = *chosen;
    }

    static std::optional<int> programNumbered (const juce::String& text)
    {
        const auto v = parseInteger (text);
        // The range is checked on the 64-bit value, before the cast to int could cut it down to a
        // valid-looking number.
        if (! v || *v < 0 || *v >= ov::programs::count)
            return std::nullopt;
        return (int) *v;
    }

    // The whole name, in any case.
    static std::optional<int> programNamed (const juce::String& name)
    {
        for (int i = 0; i < ov::programs::count; ++i)
            if (ov::programs::name (i).equalsIgnoreCase (name))
                return i;
        return std::nullopt;
    }

    void preset()
    {
        const auto text = value ("--preset");
        if (! text)
            return;
        if (text->isEmpty())
            return fail ("--preset needs a file name");
        // A relative path is resolved against the working directory, and an absolute path is kept.
        // The file isn't opened here.
        opts().presetFile = juce::File::getCurrentWorkingDirectory().getChildFile (*text);
    }

    void setParameter()
    {
        const auto text = value ("--set");
        if (! text)
            return;
        // Splits at the first '=': "a=1=2" gives ID "a" and value "1=2", which then fails as a
        // number. Without any '=' the ID would be the whole text, so the test below asks for the
        // sign itself.
        const auto id = text->upToFirstOccurrenceOf ("=", false, false).trim();
        const auto valueText = text->fromFirstOccurrenceOf ("=", false, false);
        if (! text->contains ("=") || id.isEmpty())
            return fail ("--set takes ID=VALUE, not '" + *text + "'");
        if (! allParameterIds().contains (id))
            return fail ("unknown parameter ID '" + id + "'");
        const auto v = parseNumber (valueText);
        if (! v)
            return fail ("malformed value for parameter " + id + ": '" + valueText + "'");
        // Settings keep their command-line order, and a repeated ID adds a second entry instead of
        // replacing the first.
        opts().settings.push_back ({ id, (float) *v });
    }

    void signature()
    {
        const auto text = value ("--sig");
        if (! text)
            return;
        const auto n = parseInteger (text->upToFirstOccurrenceOf ("/", false, false));
        const auto d = parseInteger (text->fromFirstOccurrenceOf ("/", false, false));
        // The tests for missing numbers come before the comparisons that read them. The limits
        // also make the casts to int below lossless.
        if (! text->contains ("/") || ! n || ! d || *n < 1 || *d < 1 || *n > 64 || *d > 64)
            return fail ("--sig takes N/D with both parts from 1 to 64, not '" + *text + "'");
        opts().sigNumerator = (int) *n;
        opts().sigDenominator = (int) *d;
    }

    // A MIDI file states the denominator as a power of two.
    void checkFileSignature()
    {
        // An outFile that differs from an empty File means --out was given. 4/6 is therefore
        // accepted for a render without a file and refused with one.
        if (result.error.isEmpty() && opts().outFile != juce::File()
            && ! ov::midifile::isWritableDenominator (opts().sigDenominator))
            fail ("--out needs a time signature whose denominator is a power of two, not "
                  + juce::String (opts().sigNumerator) + "/" + juce::String (opts().sigDenominator));
    }

    void beats()
    {
        // Read into a local first, so that beats stays unset unless the value is good; bars keeps
        // its own value.
        double v = 0.0;
        positive ("--beats", v);
        if (result.error.isEmpty())
            opts().beats = v;
    }

    void blockSize()
    {
        const auto text = value ("--block");
        if (! text)
            return;
        const auto v = parseInteger (*text);
        // The shift binds tighter than the comparison, so the upper limit is 1048576 samples.
        if (! v || *v < 1 || *v > 1 << 20)
            return fail ("--block takes a positive whole number of samples, not '" + *text + "'");
        opts().blockSize = (int) *v;
    }

    void loop()
    {
        const auto text = value ("--loop");
        if (! text)
            return;
        const auto a = parseNumber (text->upToFirstOccurrenceOf (":", false, false));
        const auto b = parseNumber (text->fromFirstOccurrenceOf (":", false, false));
        if (! text->contains (":") || ! a || ! b)
            return fail ("--loop takes A:B in quarter notes, not '" + *text + "'");
        // Equal ends are refused too, as "4:4" would be a loop of no length. Negative positions
        // pass: "-4:8" gives the pair -4 and 8.
        if (! (*b > *a))
            return fail ("--loop end must be after its start: '" + *text + "'");
        opts().loop = std::make_pair (*a, *b);
    }

    void ppqResolution()
    {
        const auto text = value ("--ppq-resolution");
        if (! text)
            return;
        const auto v = parseInteger (*text);
        if (! v || *v < 1 || *v > maxPpqResolution)
            return fail ("--ppq-resolution takes a whole number of ticks per quarter note from 1 to "
                         + juce::String (maxPpqResolution) + ", not '" + *text + "'");
        opts().ppqResolution = (int) *v;
    }

    void preroll()
    {
        const auto text = value ("--preroll");
        if (! text)
            return;
        const auto v = parseInteger (*text);
        // Zero is allowed here, unlike for the block size, and means no pre-roll.
        if (! v || *v < 0 || *v > maxPrerollSamples)
            return fail ("--preroll takes a whole number of samples from 0 to " + juce::String (maxPrerollSamples)
                         + ", not '" + *text + "'");
        opts().prerollSamples = (int) *v;
    }

    void noteIn()
    {
        const auto text = value ("--note-in");
        if (! text)
            return;
        juce::StringArray parts;
        parts.addTokens (*text, ":", "");
        // Parts are read only if they exist. "480:60" gives sample 480, note 60 and the default
        // velocity 100; "480:60:" has an empty third part and fails.
        const auto sample = parts.size() >= 2 ? parseInteger (parts[0]) : std::nullopt;
        const auto note = parts.size() >= 2 ? parseInteger (parts[1]) : std::nullopt;
        const auto velocity = parts.size() == 3 ? parseInteger (parts[2]) : std::optional<juce::int64> (100);
        // Four or more parts would have got the default velocity above, so their count is tested
        // here. The sample has no upper limit, but can't be negative.
        if (parts.size() > 3 || ! sample || ! note || ! velocity || *sample < 0 || *note < 0 || *note > 127
            || *velocity < 0 || *velocity > 127)
            return fail ("--note-in takes SAMPLE:NOTE[:VEL] with NOTE and VEL from 0 to 127, not '" + *text + "'");
        opts().notesIn.push_back ({ *sample, (int) *note, (int) *velocity });
    }

    void outFile()
    {
        const auto text = value ("--out");
        if (! text)
            return;
        if (text->isEmpty())
            return fail ("--out needs a file name");
        opts().outFile = juce::File::getCurrentWorkingDirectory().getChildFile (*text);
    }

    const juce::StringArray& args;
    // The next argument to read. The loop and value() both advance it, so after a handler returns
    // it stands on the next option.
    int index = 0;
    ParseResult result;
};
} // namespace

ParseResult parseRenderOptions (const juce::StringArray& args)
{
    return Parser (args).run();
}

// Defaults and ranges are plain text here, so a change to RenderOptions, to a limit above or to
// the handler table must be repeated by hand.
juce::String usageText()
{
    return "usage: orvik-render [options]\n"
           "  --program N|NAME        factory program 0..14, or its name in any case (default 0)\n"
           "  --preset FILE           user preset / state XML applied after the program\n"
           "  --set ID=VALUE          set a parameter in its own units (repeatable)\n"
           "  --bpm X                 host tempo (default 120)\n"
           "  --sig N/D               time signature (default 4/4; with --out, D a power of two)\n"
           "  --start PPQ             position of the first block in quarter notes (default 0)\n"
           "  --bars N                length in bars (default 4)\n"
           "  --beats Q               length in quarter notes instead of bars\n"
           "  --sample-rate SR        sample rate (default 48000)\n"
           "  --block N               block size in samples (default 512)\n"
           "  --loop A:B              host loop in quarter notes\n"
           "  --ppq-resolution N      report the host position rounded to 1/N quarter note (e.g. 1920)\n"
           "  --preroll S             S samples of latency pre-roll: playing blocks at negative positions\n"
           "                          before the start (their events print at negative samples)\n"
           "  --note-in S:NOTE[:VEL]  note-on into the MIDI input at render sample S (repeatable)\n"
           "  --out FILE.mid          write a Standard MIDI File of the output (a track per MIDI channel used)\n"
           "  --events                print every output event: ABS_SAMPLE STATUS DATA1 DATA2 (channel in STATUS)\n"
           "  --list-programs         print the factory programs: NUMBER CATEGORY NAME, tab-separated\n"
           "  --list-params           print the parameters in host order: ID NAME RANGE DEFAULT CHOICES, tab-separated\n"
           "  --help                  print this text\n"
           "Without --out or --events, one line tells what would be rendered: program, bars, tempo, notes.\n";
}

} // namespace ov::render

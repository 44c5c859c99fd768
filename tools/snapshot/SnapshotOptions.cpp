/*
 * Turns the command line into SnapshotOptions or one error text, reading the arguments once from
 * left to right. parseSnapshotOptions handles the folder and --menu itself and hands an option
 * with its value to parseOption, which checks and stores it. After the loop the combination is
 * judged: --docs first, then --layout-json, then the picture run, which needs a folder. On an
 * error the options may be half filled, so callers must look at the error first.
 */
#include "SnapshotOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace ov::snapshot
{
namespace
{
// Programs count from 0, so the highest one accepted is 14.
constexpr int numPrograms = 15;
constexpr double maxQuarters = 10000.0;
// Exclusive upper bounds for a --hover point. The error text in parseHover repeats both numbers as
// literals and has to change with them.
constexpr double panelWidth = 1360.0, panelHeight = 920.0;

bool parseNumber (const juce::String& text, double& value)
{
    const auto utf8 = text.trim().toStdString();

    // On an empty text strtod leaves end at the start, which the whole-text test below would
    // accept as the number 0.
    if (utf8.empty())
        return false;

    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so a leftover value would refuse a
    // good number. The end test refuses trailing text such as "3x", and isfinite refuses "inf" and
    // "nan", which strtod reads. The caller's value is overwritten even when the result is false.
    errno = 0;
    value = std::strtod (utf8.c_str(), &end);
    return errno == 0 && end == utf8.c_str() + utf8.size() && std::isfinite (value);
}

// The leading letter tells a name from a point: "65,240" fails here and is split at its comma.
// "speed,2" fails on the comma, and then also as a point, because "speed" is no number.
bool isControlName (const juce::String& text)
{
    return text.isNotEmpty() && juce::CharacterFunctions::isLetter (text[0])
           && text.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

// "--hover speed2" names a control by its component ID; "--hover 65,240" is a point in panel units.
juce::String parseHover (const juce::String& argument, SnapshotOptions& options)
{
    if (isControlName (argument))
    {
        options.hoverControl = argument;
        return {};
    }

    const auto parts = juce::StringArray::fromTokens (argument, ",", "");
    double x = 0.0, y = 0.0;

    if (parts.size() != 2 || ! parseNumber (parts[0], x) || ! parseNumber (parts[1], y) || x < 0 || y < 0
        || x >= panelWidth || y >= panelHeight)
        return "--hover takes a control's name (e.g. speed2) or a point X,Y on the panel (X below 1360, Y below "
               "920), not '" + argument + "'";

    options.hoverPoint = juce::Point<float> ((float) x, (float) y);
    return {};
}

juce::String parseOption (const juce::String& option, const juce::String& argument, SnapshotOptions& options)
{
    double number = 0.0;

    if (option == "--program")
    {
        // "3.0" is taken as 3, while "2.5" differs from its floor and is refused. The range is
        // checked before the cast to int, so the cast cannot overflow.
        if (! parseNumber (argument, number) || number != std::floor (number) || number < 0 || number >= numPrograms)
            return "--program takes a whole number 0.." + juce::String (numPrograms - 1) + ", not '" + argument + "'";

        options.program = (int) number;
        return {};
    }

    if (option == "--play-quarters")
    {
        if (! parseNumber (argument, number) || number < 0 || number > maxQuarters)
            return "--play-quarters takes a number of quarter notes 0.." + juce::String ((int) maxQuarters) + ", not '"
                   + argument + "'";

        options.playQuarters = number;
        return {};
    }

    if (option == "--hover")
        return parseHover (argument, options);

    if (option == "--layout-json")
    {
        // A relative path is resolved against the working directory; an absolute one replaces it.
        options.layoutJson = juce::File::getCurrentWorkingDirectory().getChildFile (argument);
        return {};
    }

    if (option == "--docs")
    {
        options.docsFolder = juce::File::getCurrentWorkingDirectory().getChildFile (argument);
        return {};
    }

    return "unknown option '" + option + "'";
}
} // namespace

SnapshotParse parseSnapshotOptions (const juce::StringArray& args)
{
    SnapshotParse result;
    juce::String folder;
    bool sceneGiven = false; // --program, --play-quarters, --hover or --menu

    for (int i = 0; i < args.size() && result.error.isEmpty(); ++i)
    {
        const auto& arg = args[i];

        if (! arg.startsWith ("-"))
        {
            if (folder.isNotEmpty())
                result.error = "more than one output folder ('" + folder + "', '" + arg + "')";

            folder = arg;
            continue;
        }

        // Noted by option name, because the stored values cannot tell: "--program 0" leaves the
        // options equal to their defaults.
        sceneGiven = sceneGiven || arg == "--menu" || arg == "--program" || arg == "--play-quarters" || arg == "--hover";

        if (arg == "--menu")
        {
            result.options.programMenu = true;
            continue;
        }

        // The next argument is taken as the value whatever it looks like, so "--program -1" ends
        // in the range error and not in an unknown option "-1".
        if (i + 1 >= args.size())
            result.error = arg == "--program" || arg == "--play-quarters" || arg == "--layout-json" || arg == "--hover"
                                   || arg == "--docs"
                               ? arg + " needs a value"
                               : "unknown option '" + arg + "'";
        else
            result.error = parseOption (arg, args[++i], result.options);
    }

    if (result.error.isNotEmpty())
        return result;

    // Comes before the --layout-json branch, so that giving both modes ends in this error.
    if (result.options.docsFolder != juce::File())
    {
        if (folder.isNotEmpty() || sceneGiven || result.options.layoutJson != juce::File())
            result.error = "--docs draws the documentation's own scenes; give no output folder, --program, "
                           "--play-quarters, --hover, --menu or --layout-json with it";
        return result;
    }

    if (result.options.layoutJson != juce::File())
    {
        const auto& o = result.options;

        if (folder.isNotEmpty() || o.programMenu || o.hoverControl.isNotEmpty() || o.hoverPoint.has_value())
            result.error = "--layout-json writes no pictures; give no output folder, --hover or --menu with it";
        return result;
    }

    if (folder.isEmpty())
        result.error = "no output folder given";
    else
        result.options.folder = juce::File::getCurrentWorkingDirectory().getChildFile (folder);

    return result;
}

juce::String snapshotUsage()
{
    return "usage: orvik-snapshot FOLDER [--program N] [--play-quarters Q] [--hover CONTROL|X,Y] [--menu]  |  "
           "orvik-snapshot --layout-json FILE  |  orvik-snapshot --docs DOCS_FOLDER";
}
} // namespace ov::snapshot

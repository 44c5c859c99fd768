/*
 * Composes the one-line description of a render, in the form: program 0 "NAME": 4 bars of 4/4 at
 * 120 bpm, 12 notes.
 */
#include "RenderSummary.h"

namespace ov::render
{

namespace
{
// Up to three decimals, without trailing zeros.
juce::String shortNumber (double v)
{
    auto text = juce::String (v, 3);
    // "4.000" becomes "4." and then "4". Without the test for a point, a whole "120" would lose
    // its zero.
    if (text.containsChar ('.'))
        text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    return text;
}

juce::String counted (const juce::String& amount, const char* singular, const char* plural)
{
    // Compares the formatted text, so 1.0001 bars, shown as "1", reads "1 bar", while 0.5 takes
    // the plural.
    return amount + " " + (amount == "1" ? singular : plural);
}

juce::String programPart (const RenderOptions& options, const juce::String& programName)
{
    // A preset is applied after the program, so it is the one named when both are given.
    if (options.presetFile != juce::File())
        return "preset \"" + programName + "\"";
    // Program 0 is shown when none was chosen.
    return "program " + juce::String (options.program.value_or (0)) + " \"" + programName + "\"";
}
} // namespace

juce::String renderSummary (const RenderOptions& options, const juce::String& programName, int notes)
{
    const auto bars = shortNumber (options.lengthInQuarters() / options.ppqPerBar());
    return programPart (options, programName) + ": " + counted (bars, "bar", "bars") + " of "
           + juce::String (options.sigNumerator) + "/" + juce::String (options.sigDenominator) + " at "
           + shortNumber (options.bpm) + " bpm, " + counted (juce::String (notes), "note", "notes");
}

} // namespace ov::render

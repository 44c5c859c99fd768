/*
 * Builds two tab-separated tables as text, one for the factory programs and one for a processor's
 * parameters. Numbers in the parameter table all pass through one formatter, so range ends and
 * defaults look alike.
 */
#include "Listings.h"

#include "programs/FactoryPrograms.h"

namespace ov::render
{

namespace
{
// Whole numbers without a fraction, others as the shortest text that reads back the same.
juce::String numberText (float v)
{
    return v == (float) (int) v ? juce::String ((int) v) : juce::String (v);
}

juce::String parameterLine (const juce::RangedAudioParameter& p)
{
    const auto& range = p.getNormalisableRange();
    // The default is held as a 0 to 1 position and is converted back to the parameter's own units,
    // to match the range beside it.
    juce::StringArray fields { p.getParameterID(), p.getName (1024),
                               numberText (range.start) + ".." + numberText (range.end),
                               numberText (p.convertFrom0to1 (p.getDefaultValue())) };
    // Other kinds of parameter end after four fields, with no trailing tab.
    if (const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&p))
        fields.add (choice->choices.joinIntoString ("|"));
    return fields.joinIntoString ("\t");
}
} // namespace

juce::String programListText()
{
    juce::String text;
    for (int i = 0; i < programs::count; ++i)
        text << i << '\t' << programs::category (i) << '\t' << programs::name (i) << '\n';
    return text;
}

juce::String parameterListText (juce::AudioProcessor& processor)
{
    juce::String text;
    // Parameters without a normalisable range are skipped, as there would be no range to print.
    for (const auto* parameter : processor.getParameters())
        if (const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameter))
            text << parameterLine (*ranged) << '\n';
    return text;
}

} // namespace ov::render

/*
 * Makes the label, display and mono fonts at a requested height. Display and mono take the family
 * that chooseFamily picks; labels use the installed label family or else the embedded Jost faces.
 * Each choice is made on first use and kept in a function static, so repeated paints do not search
 * the font list again.
 */
#include "ui/look/Fonts.h"

#include "BinaryData.h"
#include "ui/look/FontChoice.h"

namespace ov::ui
{
namespace
{
// Jost sets smaller than Futura at the same height; these scales match their cap heights.
constexpr float jostMediumScale = 1.21f;
// Applied to the height asked for: a label of 11 becomes 13.31 in medium and about 13.18 in bold.
constexpr float jostBoldScale = 1.198f;

juce::Typeface::Ptr jostMedium()
{
    // Created from the embedded data once and then shared by the fonts built on it.
    static const juce::Typeface::Ptr face = juce::Typeface::createSystemTypefaceFor (
        BinaryData::Jost500Medium_ttf, (size_t) BinaryData::Jost500Medium_ttfSize);
    return face;
}

juce::Typeface::Ptr jostBold()
{
    static const juce::Typeface::Ptr face = juce::Typeface::createSystemTypefaceFor (
        BinaryData::Jost700Bold_ttf, (size_t) BinaryData::Jost700Bold_ttfSize);
    return face;
}

const juce::String& displayFamily()
{
    static const juce::String family = chooseFamily (displayRole, isFontFallbackForced(), installedFamilies());
    return family;
}

const juce::String& monoFamily()
{
    static const juce::String family = chooseFamily (monoRole, isFontFallbackForced(), installedFamilies());
    return family;
}
} // namespace

bool labelFontIsEmbedded()
{
    static const bool embedded = ! isFamilyInstalled (labelFamily, isFontFallbackForced(), installedFamilies());
    return embedded;
}

juce::Font labelFont (bool bold, float height)
{
    if (! labelFontIsEmbedded())
        return juce::Font (labelFamily, bold ? "Bold" : "Medium", height);

    // The scale belongs to Jost alone; the installed family above takes the height unchanged.
    return juce::Font (bold ? jostBold() : jostMedium())
        .withHeight (height * (bold ? jostBoldScale : jostMediumScale));
}

juce::Font displayFont (float height)
{
    return juce::Font (displayFamily(), "Bold", height);
}

juce::Font monoFont (float height)
{
    return juce::Font (monoFamily(), "Bold", height);
}
} // namespace ov::ui

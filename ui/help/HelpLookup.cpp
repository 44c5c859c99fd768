/*
 * Turns a pointer position into the texts of the help panel. describe first checks that the
 * component belongs to the panel, then findHelp picks a help key, complete fills in what is still
 * open, and the body is looked up by that key. Regions and landmark components are tried before
 * the help keys that controls carry as a property. Where no key is found, the resting texts are
 * returned.
 */
#include "ui/help/HelpLookup.h"

#include "engine/Names.h"
#include "ui/help/HelpTexts.h"
#include "ui/panel/PanelLayout.h"
#include "ui/panel/PanelText.h"
#include "ui/widgets/ParamWidget.h"

namespace ov::ui::help
{
namespace
{
/** A help key with the title and value found with it so far (either may still be empty). */
struct Found
{
    // An empty key means that no help was found, whatever the other fields hold.
    juce::String key, title, value;
    const juce::AudioProcessorParameter* parameter = nullptr;
};

/** Inclusive of the far edges: the score display's frame counts up to x 505 and y 373. */
bool withinInclusive (const layout::Box& box, juce::Point<float> p) noexcept
{
    // The last unit counts but nothing past it: a box at x 10 with width 5 takes 10 to 14, and
    // 14.5 is outside.
    return p.x >= (float) box.x && p.x <= (float) (box.x + box.w - 1)
           && p.y >= (float) box.y && p.y <= (float) (box.y + box.h - 1);
}

bool isOnPanel (const Landmarks& landmarks, const juce::Component* c)
{
    // isParentOf looks through all levels below the panel but leaves out the panel itself, hence
    // the separate comparison.
    return c != nullptr && landmarks.panel != nullptr && (c == landmarks.panel || landmarks.panel->isParentOf (c));
}

// Splits the step bank by height: keys below, matrix above, sliders between. Both tests are
// strict, so a pointer exactly on either limit belongs to the sliders. Layer 0 gets the "sliders"
// text; layer 3 gives the key "layer3", which must exist in the help bodies.
Found stepBankHelp (float y, int editLayer)
{
    if (y > (float) layout::stepBankKeyRowTop)
        return { "keysRow", "STEP KEYS", {} };

    if (y < (float) layout::stepBankMatrixBottom)
        return { "matrix", "HEAD POSITIONS", {} };

    if (editLayer != 0)
        return { "layer" + juce::String (editLayer), "STEP " + layerName (editLayer), {} };

    return { "sliders", "SCORE", {} };
}

/** The nearest component from `c` up to (not including) the panel that carries a help key. */
Found helpKeyOfControl (const Landmarks& landmarks, const juce::Component* c)
{
    for (; c != nullptr && c != landmarks.panel; c = c->getParentComponent())
    {
        const auto* key = c->getProperties().getVarPointer (helpKeyProperty);

        if (key == nullptr)
            continue;

        Found found { key->toString(), {}, {} };

        // Only the component that carries the key is asked for a label and value; a keyed part
        // inside a ParamWidget ends the walk before the widget is reached.
        if (const auto* widget = dynamic_cast<const ParamWidget*> (c))
        {
            found.title = widget->label;

            if (const auto* parameter = widget->getParameter())
            {
                found.value = parameter->getCurrentValueAsText();
                found.parameter = parameter;
            }
        }

        return found;
    }

    return {};
}

Found findHelp (const Landmarks& landmarks, const juce::Component* under, juce::Point<float> p, const Readings& readings)
{
    // The order decides where areas overlap, with the score display's frame ahead of the tempo
    // area. `under` is not null here, as isOnPanel has checked it, so a landmark left null matches
    // nothing.
    if (under == landmarks.stepBank)
        return stepBankHelp (p.y, readings.editLayer);

    if (under == landmarks.scoreDisplay || withinInclusive (layout::scoreDisplayFrame, p))
        return { "scope", "SCORE DISPLAY", {} };

    if (layout::tempoHelpArea.toFloat().contains (p))
        return { "tempo", "TEMPO", juce::String (juce::roundToInt (readings.tempo)) + " BPM" };

    if (under == landmarks.shiftReadout)
        return { "shift", "SHIFT", ov::signedText (readings.totalShift) };

    return helpKeyOfControl (landmarks, under);
}

void complete (Found& found, const Readings& readings)
{
    // A widget's own label wins over the table of titles.
    if (found.title.isEmpty())
        found.title = titleFor (found.key);

    if (found.key == "shiftUp" || found.key == "shiftDown")
        found.value = ov::signedText (readings.totalShift);

    // Replaces any title and value found earlier, so the panel names the layer being edited.
    if (found.key == "edit")
    {
        found.title = "EDIT";
        found.value = layerName (readings.editLayer);
    }
}
} // namespace

Texts restingTexts (const juce::String& programName)
{
    return { programName.toUpperCase(), {}, defaultBody };
}

Texts describe (const Landmarks& landmarks, const juce::Component* underPointer, juce::Point<float> onPanel,
                const Readings& readings)
{
    if (! isOnPanel (landmarks, underPointer))
        return restingTexts (readings.programName);

    auto found = findHelp (landmarks, underPointer, onPanel, readings);

    if (found.key.isEmpty())
        return restingTexts (readings.programName);

    complete (found, readings);
    return { found.title, found.value, bodyFor (found.key), found.parameter };
}
} // namespace ov::ui::help

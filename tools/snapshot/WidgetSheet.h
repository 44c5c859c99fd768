#pragma once

#include "ui/widgets/ChoiceWindow.h"
#include "ui/widgets/FilmKnob.h"
#include "ui/widgets/Key.h"
#include "ui/widgets/Lamp.h"
#include "ui/widgets/Toggle.h"

#include "plugin/OrvikProcessor.h"

#include <memory>
#include <vector>

namespace ov
{
/** Every widget kind in every state worth looking at, laid out on a piece of panel face with a
    caption under each: knobs at several values, selectors at every choice, lever switches in every
    position, each key up and down, lamps and LEDs, choice windows. */
class WidgetSheet : public juce::Component
{
public:
    explicit WidgetSheet (OrvikProcessor& processor);

    void paint (juce::Graphics&) override;

private:
    struct Caption
    {
        juce::String text;
        juce::Rectangle<int> area;
    };

    struct StaticImage
    {
        juce::Image image;
        juce::Point<float> centre;
    };

    int addKnobRow (int y, int kind, int sweep, const juce::String& parameterId, const std::vector<float>& values);
    int addSelectorRow (int y, int kind, int sweep, const juce::String& parameterId);
    int addToggleRow (int y);
    int addKeyRows (int y);
    int addLampRow (int y);
    int addWindowRow (int y);
    void paintDisplaySample (juce::Graphics&) const;

    /** Gives a continuous knob a parameter's value and then lets go of the parameter, so the knob
        keeps showing that value while the next one sets another. */
    void freezeAt (ui::ParamWidget& widget, const juce::String& parameterId, float normalised);

    /** Puts a stepped widget in choice mode, fixed at one choice. */
    static void showChoice (ui::ParamWidget& widget, int numChoices, int choice);
    void addCaption (const juce::String& text, juce::Rectangle<int> under);
    void addSectionTitle (const juce::String& text, int y);

    template <typename T>
    T& keep (std::unique_ptr<T> component)
    {
        auto& ref = *component;
        addAndMakeVisible (ref);
        owned.push_back (std::move (component));
        return ref;
    }

    OrvikProcessor& processor;
    juce::Image face;
    std::vector<std::unique_ptr<juce::Component>> owned;
    std::vector<Caption> captions;
    std::vector<Caption> titles;
    std::vector<StaticImage> images;
    std::vector<juce::Rectangle<int>> windowRecesses;
    juce::Image glass;
    juce::Rectangle<int> displayArea;
};
} // namespace ov

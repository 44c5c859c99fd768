#pragma once

#include "ui/displays/ScoreScope.h"
#include "ui/displays/SevenSeg.h"
#include "ui/displays/ShiftReadout.h"
#include "ui/displays/SongReadout.h"
#include "ui/displays/TapeLabel.h"
#include "ui/stepbank/StepBank.h"

#include "plugin/OrvikProcessor.h"

#include <memory>
#include <optional>
#include <vector>

namespace ov
{
/** The step bank and the displays in the states worth looking at, on a piece of panel face with a
    title over each group and a caption under each item: the bank on every edit layer with a running
    sequencer (one with a shorter length, switched-off steps and a held key), the score display
    running (with a waiting shift and the song) and stopped (with a message), the tape with a short
    and a long name, and every seven-segment readout at several values and blank.
    Each bank and display has a processor of its own, so each can show its own layer and state. */
class DisplaySheet : public juce::Component
{
public:
    DisplaySheet();

    void paint (juce::Graphics&) override;

private:
    struct Caption
    {
        juce::String text;
        juce::Rectangle<int> area;
        bool title;
    };

    int addBankRows (int y);
    int addScopeRow (int y);
    int addReadoutRow (int y);
    int addSongRow (int y);

    OrvikProcessor& newProcessor (int program);
    void addCaption (const juce::String& text, juce::Rectangle<int> under);
    void addTitle (const juce::String& text, int y);
    ui::SevenSeg& addReadout (std::unique_ptr<ui::SevenSeg> readout, juce::Rectangle<int> bounds,
                              std::optional<int> value, const juce::String& caption);

    template <typename T>
    T& keep (std::unique_ptr<T> component)
    {
        auto& ref = *component;
        addAndMakeVisible (ref);
        components.push_back (std::move (component));
        return ref;
    }

    std::vector<std::unique_ptr<OrvikProcessor>> processors;
    std::vector<std::unique_ptr<juce::Component>> components;
    std::vector<Caption> captions;
    juce::Image face;
};
} // namespace ov

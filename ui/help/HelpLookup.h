#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Works out what the help panel says for a pointer position: which control (or region of the panel)
// is under the pointer, its help key, and from that the title, the value and the body text.
namespace ov::ui::help
{
/** The three texts of the help panel, and the parameter whose value they show (null for none). */
struct Texts
{
    juce::String title, value, body;
    const juce::AudioProcessorParameter* parameter = nullptr;

    bool operator== (const Texts& other) const
    {
        return title == other.title && value == other.value && body == other.body;
    }
};

/** Where the pointer is: the component under it (null for none) and its position in panel units. */
struct Pointer
{
    juce::Component* component = nullptr;
    juce::Point<float> onPanel;
};

/** The panel and the components on it that the lookup treats by what they are rather than by their
    help key. */
struct Landmarks
{
    const juce::Component* panel = nullptr;
    const juce::Component* stepBank = nullptr;
    const juce::Component* scoreDisplay = nullptr;
    const juce::Component* shiftReadout = nullptr;
};

/** The values some of the texts show. */
struct Readings
{
    juce::String programName;
    int editLayer = 0;
    int totalShift = 0;
    double tempo = 0.0;

    bool operator== (const Readings& other) const
    {
        return editLayer == other.editLayer && totalShift == other.totalShift && tempo == other.tempo
               && programName == other.programName;
    }
};

/** The name of the component property that holds a control's help key. */
inline const juce::Identifier helpKeyProperty { "help" };

/** The texts for the pointer over `underPointer` at `onPanel` (panel units). Outside the panel, or
    over nothing that has help, the program's name in capitals and the general hint. */
Texts describe (const Landmarks& landmarks, const juce::Component* underPointer, juce::Point<float> onPanel,
                const Readings& readings);

/** The resting texts: the program's name in capitals and the general hint. */
Texts restingTexts (const juce::String& programName);
} // namespace ov::ui::help

/*
 * Composes the panel's message-line texts and works out which program a step from the current one
 * leads to. Each function works from its arguments and the name tables and keeps nothing between
 * calls.
 */
#include "ui/panel/PanelText.h"

#include "engine/Names.h"
#include "programs/FactoryPrograms.h"

#include <cmath>

namespace ov::ui
{
namespace
{
constexpr int noteFieldWidth = 4;
const char* const stoppedLine = "STOPPED  PRESS PLAY IN THE HOST";
} // namespace

juce::String layerName (int layer)
{
    const auto& names = ov::layerNames();
    return names[juce::jlimit (0, names.size() - 1, layer)];
}

juce::String shiftMessage (int shift, bool waitsForBar)
{
    auto text = "SHIFT " + ov::signedText (shift) + (std::abs (shift) == 1 ? " STEP" : " STEPS");
    return waitsForBar ? text + "  AT NEXT BAR" : text;
}

juce::String headMessage (int head, bool on)
{
    return "HEAD " + juce::String::charToString ((juce::juce_wchar) ('A' + head)) + (on ? " ON" : " OFF");
}

juce::String statusLine (bool running, const std::array<int, 4>& headNotes)
{
    if (! running)
        return stoppedLine;

    juce::String line;

    for (size_t head = 0; head < headNotes.size(); ++head)
    {
        // Note 60 takes name 60 % 12 = 0 and octave 60 / 12 - 2 = 3. A silent head's field is four
        // characters wide too, so the heads after it keep their place on the line.
        const auto note = headNotes[head];
        // Integer division on purpose: the octave of a MIDI note is never negative below note 0.
        const auto field = note < 0 ? juce::String ("--  ")
                                    : (ov::noteNames()[note % 12] + juce::String (note / 12 - 2))
                                          .paddedRight (' ', noteFieldWidth);
        line << juce::String::charToString ((juce::juce_wchar) ('A' + (int) head)) << " " << field << "  ";
    }

    return line.trimEnd();
}

int programStepTarget (int presetIndex, int delta) noexcept
{
    const auto count = ov::programs::count;

    if (presetIndex < 0)
        return delta < 1 ? count - 1 : 0;

    // The inner remainder can be negative: from program 0 with delta -1 it is -1, and adding 15
    // before the second remainder gives 14, the last program.
    return ((presetIndex + delta) % count + count) % count;
}

juce::String programMessage (int program)
{
    return ov::programs::category (program).toUpperCase() + "  " + ov::programs::name (program).toUpperCase();
}
} // namespace ov::ui

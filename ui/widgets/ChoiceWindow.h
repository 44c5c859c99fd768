#pragma once

#include "ui/widgets/ParamWidget.h"

namespace ov::ui
{
/** A red LED text window showing a choice parameter's value; a press opens the list of choices. */
class ChoiceWindow : public ParamWidget
{
public:
    ChoiceWindow();

    /** The text the window shows: the parameter's value text in upper case (empty in choice mode). */
    juce::String getText() const;

    /** The pop-up list: one item per choice text, ids 1..n, the current choice ticked. Empty
        without a parameter. */
    juce::PopupMenu createMenu() const;

    /** Applies a pop-up result: r > 0 selects choice r - 1; 0 (dismissed) does nothing. */
    void applyMenuResult (int result);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

private:
    float wheelAccumulator = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChoiceWindow)
};
} // namespace ov::ui

#pragma once

#include "ui/widgets/ParamWidget.h"

#include <array>

namespace ov::ui
{
/** A chrome lever switch with two or three positions; index 0 is the lever at the bottom. */
class Toggle : public ParamWidget
{
public:
    explicit Toggle (int numPositions);

    /** Which of "toggle_0" (lever up), "toggle_1" (centre), "toggle_2" (down) paint draws. */
    int getImageIndex() const;

    int getPositions() const noexcept { return positions; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    std::array<juce::Image, 3> images;
    int positions = 2;
    int dragStartIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Toggle)
};
} // namespace ov::ui

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace ov::ui
{
/** A red seven-segment number display with 2 or 3 digit positions; a signed one can show a minus.

    The panel sets it on every tick through setValue and setBlank, which repaint only when what
    is shown changes. Digits are right-aligned, leading positions stay dark, a value with more digits
    than positions shows its lowest digits, and the minus sits just left of the first digit. Dark
    segments stay faintly visible. The display draws its own dark window behind the digits.
    It starts blank and ignores the mouse (the editable readouts derived from it take the pointer). */
class SevenSeg : public juce::Component
{
public:
    SevenSeg (int digits, bool isSigned);

    /** Shows v (and ends a blank state); repaints only when that changes what is shown. */
    void setValue (int v);
    /** Shows nothing but the dark segments; repaints only when it was not blank. */
    void setBlank();

    int getValue() const noexcept { return shown; }
    bool isBlank() const noexcept { return blank; }
    int getDigits() const noexcept { return digits; }
    bool getIsSigned() const noexcept { return isSigned; }

    /** Segment bits (bit 0 = a, the top, ... bit 6 = g, the middle) of a decimal digit 0..9. */
    static int digitMask (int digit) noexcept;
    /** The minus sign: segment g alone. */
    static constexpr int minusMask = 64;

    /** The lit segments of every position, leftmost first. */
    std::vector<int> litSegments() const;

    void paint (juce::Graphics&) override;

private:
    void paintWell (juce::Graphics&) const;
    void paintPosition (juce::Graphics&, int position, int mask) const;

    int digits;
    int shown = 0;
    bool isSigned;
    bool blank = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SevenSeg)
};
} // namespace ov::ui

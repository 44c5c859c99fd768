#include "ui/zoom/ScreenFit.h"

#include "ui/panel/PanelLayout.h"

namespace ov::ui::zoom
{
double largestFittingScale (juce::Rectangle<int> workArea) noexcept
{
    const auto fitsWidth = (workArea.getWidth() - frameAllowanceX) / (double) layout::panelWidth;
    const auto fitsHeight = (workArea.getHeight() - frameAllowanceY) / (double) layout::panelHeight;
    return juce::jmin (fitsWidth, fitsHeight);
}

bool fitsAt (double scale, juce::Rectangle<int> workArea) noexcept
{
    // A hair of tolerance: 75 % of the design size is 1020 x 690 exactly, whatever the rounding.
    return scale <= layout::minScale + 1.0e-9 || scale <= largestFittingScale (workArea) + 1.0e-9;
}
} // namespace ov::ui::zoom

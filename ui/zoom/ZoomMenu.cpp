/*
 * Builds a popup menu whose item IDs are percentages and turns a chosen ID back into a scale,
 * checking it against the same list the items came from.
 */
#include "ui/zoom/ZoomMenu.h"

#include "ui/zoom/ScreenFit.h"

#include <cmath>

namespace ov::ui::zoom
{
namespace
{
// Item IDs are the percentages themselves; 0 is what a menu dismissed without a choice gives.
bool isOffered (int percent) noexcept
{
    for (const auto p : zoomPercents)
        if (p == percent)
            return true;

    return false;
}

bool showsAt (int percent, double scale) noexcept
{
    // Half a percent of slack absorbs rounding: 0.752 still ticks 75, while 0.8 ticks nothing.
    return std::abs (percent / 100.0 - scale) < 0.005;
}
} // namespace

juce::PopupMenu buildZoomMenu (double currentScale, std::optional<juce::Rectangle<int>> workArea)
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("PANEL SIZE");

    for (const auto percent : zoomPercents)
    {
        const auto offered = ! workArea.has_value() || fitsAt (percent / 100.0, *workArea);
        menu.addItem (percent, juce::String (percent) + "%", offered, showsAt (percent, currentScale));
    }

    return menu;
}

std::optional<double> readZoomResult (int result) noexcept
{
    if (! isOffered (result))
        return std::nullopt;

    // The floating-point divisor keeps the fraction: 125 gives 1.25, not 1.
    return result / 100.0;
}
} // namespace ov::ui::zoom

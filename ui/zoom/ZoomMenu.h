#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>

// The panel's own size menu, opened by a right-click on the bare face or the surround. Building it and
// reading its result are plain functions, so both can be checked without showing a menu.
namespace ov::ui::zoom
{
/** The sizes offered, in percent of the design size. */
inline constexpr std::array<int, 5> zoomPercents { 60, 75, 100, 125, 150 };

/** One item per size ("60%" ... "150%"), the one nearest the current scale ticked when it is on a size
    of the list, under the heading "PANEL SIZE". With the work area of the display the editor is on,
    the sizes whose window would not fit it are shown disabled (60 % is always offered). */
juce::PopupMenu buildZoomMenu (double currentScale, std::optional<juce::Rectangle<int>> workArea = std::nullopt);

/** The scale a menu result asks for; nothing when the menu was dismissed or the result is not one of
    its items. */
std::optional<double> readZoomResult (int result) noexcept;
} // namespace ov::ui::zoom

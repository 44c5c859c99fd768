#pragma once

#include "ui/hostwindow/HostWindowFollower.h"
#include "ui/panel/Panel.h"
#include "ui/popups/OutsidePressGuard.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>

class OrvikProcessor;

/** The plug-in's editor: one front panel on its fixed design surface, scaled uniformly to the window
    (0.6 to 1.5 times, fixed aspect ratio, corner resizer). At any size a host gives it, on the ratio or
    not, the panel takes the largest scale that fits (at most 1.5), centred on the dark surround; in a
    plug-in format the editor always fills the window the host made for it. A right-click on the bare
    face or the surround offers the panel sizes that fit the display; the one chosen is asked of the
    host and remembered for the editors opened later. A press that closes a menu or dialog does nothing
    else. */
class OrvikEditor : public juce::AudioProcessorEditor
{
public:
    explicit OrvikEditor (OrvikProcessor& processor);
    ~OrvikEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void parentSizeChanged() override;
    void mouseDown (const juce::MouseEvent&) override;

    ov::ui::Panel& getPanel() noexcept { return *panel; }

    /** The scale an editor opens at on a display whose user area is given: as large as fits with
        room for the host's window frame, at most 1.0 and never below 0.6; 1.0 without a display. */
    static double initialScaleFor (std::optional<juce::Rectangle<int>> userArea);

    /** The scale an editor opens at with the size the musician picked before (if any): that size,
        unless its window would not fit the display, then the largest that does (never below 0.6). */
    static double openingScaleFor (std::optional<double> remembered, std::optional<juce::Rectangle<int>> userArea);

    /** The panel's scale in an editor of this size: the largest that fits, at most 1.5. */
    static double panelScaleFor (int width, int height);

    /** Resizes the editor (and with it the host's window) to this scale of the design size and keeps it
        as the preferred size. A host that keeps its window as it was gets the panel filling it. */
    void applyZoom (double scale);

    /** The size menu as it opens now: the sizes that fit the display the editor is on, the one shown
        ticked. */
    juce::PopupMenu createZoomMenu() const;

    /** What the message line says when the host kept its window after a size was picked. */
    static juce::String hostKeptItsWindowMessage (double pickedScale);

private:
    void showZoomMenu (juce::Point<int> screenPosition);

    std::unique_ptr<ov::ui::Panel> panel;
    ov::ui::OutsidePressGuard pressGuard;
    const bool livesInHostWindow;
    double lastPickedScale = 1.0;
    ov::ui::hostwindow::HostWindowFollower hostWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvikEditor)
};

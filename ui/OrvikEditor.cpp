#include "ui/OrvikEditor.h"

#include "plugin/OrvikProcessor.h"
#include "ui/look/Palette.h"
#include "ui/panel/PanelLayout.h"
#include "ui/zoom/PreferredZoom.h"
#include "ui/zoom/ScreenFit.h"
#include "ui/zoom/ZoomMenu.h"

namespace
{
namespace layout = ov::ui::layout;

constexpr double largestInitialScale = 1.0;

std::optional<juce::Rectangle<int>> mainDisplayUserArea()
{
    // Headless, or under a display server without screens, there is no main display.
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return display->userArea;

    return std::nullopt;
}

juce::Rectangle<int> sizeAt (double scale)
{
    return { juce::roundToInt (layout::panelWidth * scale), juce::roundToInt (layout::panelHeight * scale) };
}

void setSizeAt (juce::Component& editor, double scale)
{
    const auto size = sizeAt (scale);
    editor.setSize (size.getWidth(), size.getHeight());
}

// In a plug-in format the editor's parent is the format's own window inside the host's; elsewhere (the
// tests, a host built with the processor's own code) whoever holds the editor sizes it.
bool isInHostWindow (juce::AudioProcessor::WrapperType wrapper)
{
    return wrapper != juce::AudioProcessor::wrapperType_Undefined && wrapper != juce::AudioProcessor::wrapperType_Standalone;
}
} // namespace

OrvikEditor::OrvikEditor (OrvikProcessor& orvik)
    : juce::AudioProcessorEditor (orvik),
      panel (std::make_unique<ov::ui::Panel> (orvik)),
      livesInHostWindow (isInHostWindow (orvik.wrapperType)),
      hostWindow (*this, [this] { panel->showMessage (hostKeptItsWindowMessage (lastPickedScale)); })
{
    addAndMakeVisible (*panel);
    panel->onFaceRightClick = [this] (const juce::MouseEvent& e) { showZoomMenu (e.getScreenPosition()); };

    setResizable (true, true);
    setResizeLimits (juce::roundToInt (layout::panelWidth * layout::minScale), juce::roundToInt (layout::panelHeight * layout::minScale),
                     juce::roundToInt (layout::panelWidth * layout::maxScale), juce::roundToInt (layout::panelHeight * layout::maxScale));
    getConstrainer()->setFixedAspectRatio (layout::aspectRatio);

    // Last, so that it lies over the corner resizer too.
    addAndMakeVisible (pressGuard);

    setSizeAt (*this, openingScaleFor (ov::ui::zoom::readPreferredZoom (ov::ui::zoom::settingsFile()), mainDisplayUserArea()));
}

OrvikEditor::~OrvikEditor() = default;

double OrvikEditor::initialScaleFor (std::optional<juce::Rectangle<int>> userArea)
{
    if (! userArea.has_value())
        return 1.0;

    return juce::jlimit (layout::minScale, largestInitialScale, ov::ui::zoom::largestFittingScale (*userArea));
}

double OrvikEditor::openingScaleFor (std::optional<double> remembered, std::optional<juce::Rectangle<int>> userArea)
{
    if (! remembered.has_value())
        return initialScaleFor (userArea);

    if (! userArea.has_value() || ov::ui::zoom::fitsAt (*remembered, *userArea))
        return *remembered;

    return juce::jlimit (layout::minScale, *remembered, ov::ui::zoom::largestFittingScale (*userArea));
}

void OrvikEditor::paint (juce::Graphics& g)
{
    g.fillAll (ov::ui::editorBackground);
}

double OrvikEditor::panelScaleFor (int width, int height)
{
    const auto fits = juce::jmin (width / (double) layout::panelWidth, height / (double) layout::panelHeight);
    return juce::jmin (layout::maxScale, fits);
}

// A host may give any size (Ardour passes its window's size on as it is): the panel takes the largest
// uniform scale that fits, at most 1.5, centred on whole pixels; the surround stays the editor's own dark
// background. Smaller than 0.6 only in a window smaller than the editor's smallest size: the panel is
// always whole.
void OrvikEditor::resized()
{
    const auto scale = panelScaleFor (getWidth(), getHeight());
    const auto x = juce::roundToInt ((getWidth() - layout::panelWidth * scale) * 0.5);
    const auto y = juce::roundToInt ((getHeight() - layout::panelHeight * scale) * 0.5);

    panel->setTransform ({});
    panel->setBounds (0, 0, layout::panelWidth, layout::panelHeight);
    panel->setTransform (juce::AffineTransform::scale ((float) scale).translated ((float) x, (float) y));
    pressGuard.setBounds (getLocalBounds());
}

// JUCE's LV2 wrapper hands the host's window size on through the editor's constrainer, which holds it to
// the panel's ratio: larger than the window (cut off) or smaller (in a corner). The editor takes the
// whole window instead, as the VST3 wrapper gives it, and the panel fits itself in.
void OrvikEditor::parentSizeChanged()
{
    auto* parent = getParentComponent();

    if (! livesInHostWindow || parent == nullptr)
        return;

    // The constrainer may also have moved the editor (it centres what it shortens).
    const auto window = getLocalArea (parent, parent->getLocalBounds());
    const auto whole = juce::Rectangle<int> (window.getWidth(), window.getHeight());

    if (getBounds() != whole)
        setBounds (whole);
}

// The surround: the same size menu as the bare face.
void OrvikEditor::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        showZoomMenu (e.getScreenPosition());
}

juce::PopupMenu OrvikEditor::createZoomMenu() const
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds());
    const auto workArea = display != nullptr ? std::optional (display->userArea) : std::nullopt;
    return ov::ui::zoom::buildZoomMenu (panelScaleFor (getWidth(), getHeight()), workArea);
}

void OrvikEditor::showZoomMenu (juce::Point<int> screenPosition)
{
    juce::Component::SafePointer<OrvikEditor> safeThis (this);
    createZoomMenu()
        .showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ screenPosition.x, screenPosition.y, 1, 1 }),
                        [safeThis] (int result)
                        {
                            if (const auto scale = ov::ui::zoom::readZoomResult (result); scale.has_value() && safeThis != nullptr)
                                safeThis->applyZoom (*scale);
                        });
}

void OrvikEditor::applyZoom (double scale)
{
    ov::ui::zoom::writePreferredZoom (ov::ui::zoom::settingsFile(), scale);
    lastPickedScale = scale;

    if (livesInHostWindow)
        hostWindow.askHost (sizeAt (scale), [this, scale] { setSizeAt (*this, scale); });
    else
        setSizeAt (*this, scale);
}

juce::String OrvikEditor::hostKeptItsWindowMessage (double pickedScale)
{
    return "HOST KEEPS ITS WINDOW  " + juce::String (juce::roundToInt (pickedScale * 100.0)) + "% REMEMBERED";
}

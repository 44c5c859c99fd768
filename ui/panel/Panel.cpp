// The panel's construction and its paint: every control is built from the layout tables and added in
// a fixed order, which is also the order the controls lie on top of each other (later on top).
#include "ui/panel/Panel.h"

#include "plugin/OrvikProcessor.h"
#include "ui/look/Images.h"
#include "ui/look/Palette.h"
#include "ui/look/PixelScale.h"
#include "ui/art/PanelBackdrop.h"
#include "ui/panel/PanelLayout.h"
#include "ui/widgets/FilmKnob.h"
#include "ui/widgets/Toggle.h"

namespace ov::ui
{
namespace
{
void setHelpKey (juce::Component& c, const juce::String& key)
{
    if (key.isNotEmpty())
        c.getProperties().set (help::helpKeyProperty, key);
}

void place (juce::Component& c, const char* name, juce::Rectangle<int> bounds)
{
    c.setComponentID (name);
    c.setBounds (bounds);
}

std::unique_ptr<ParamWidget> createWidget (const layout::WidgetRow& row)
{
    switch (row.kind)
    {
        case layout::twoWayToggle: return std::make_unique<Toggle> (2);
        case layout::threeWayToggle: return std::make_unique<Toggle> (3);
        case layout::mediumKnob:
        case layout::smallKnob:
        case layout::largeSelector:
        case layout::smallSelector: return std::make_unique<FilmKnob> (row.kind, row.arc);
    }
    return {};
}

std::unique_ptr<Lamp> createLamp (const layout::LampRow& row)
{
    auto lamp = std::make_unique<Lamp> (row.image);
    place (*lamp, row.name, layout::lampBounds (row, lamp->getImageWidth()));
    return lamp;
}

void placeReadout (juce::Component& readout, const layout::ReadoutRow& row)
{
    place (readout, row.name, row.bounds.toRectangle());
    setHelpKey (readout, row.help);
}
} // namespace

Panel::Panel (OrvikProcessor& p)
    : processor (p),
      readings (p),
      scoreScope (p),
      stepBank (p),
      programReadout (layout::programReadout.digits, layout::programReadout.isSigned),
      tempoReadout (layout::tempoReadout.digits, layout::tempoReadout.isSigned),
      lengthReadout (layout::lengthReadout.digits, layout::lengthReadout.isSigned),
      shiftReadout (p),
      songBarReadout (layout::songBarReadout.digits, layout::songBarReadout.isSigned),
      clock ([] { return juce::Time::getMillisecondCounter(); })
{
    scoreScope.setGlassImage (loadImage ("crt_glass"));
    scoreScope.onDragOut = [this] { dragPatternOut(); };
    shiftReadout.setInterceptsMouseClicks (true, false);
    shiftReadout.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);

    for (const auto& row : layout::keys)
        keys.push_back (std::make_unique<Key> (row.image, row.label, keyInk));

    for (size_t i = 0; i < layout::choiceWindows.size(); ++i)
        choiceWindows.push_back (std::make_unique<ChoiceWindow>());

    setSize (layout::panelWidth, layout::panelHeight);
    setOpaque (true);

    // A click anywhere on the panel gives it the keyboard focus, for the undo and redo keys.
    setWantsKeyboardFocus (true);
    powerLamp = loadImage (layout::powerLampImage);

    buildWidgets();
    buildHeadKeys();
    buildKeys();
    buildChoiceWindows();
    buildChannelReadouts();
    place (helpPanel, layout::helpPanel.name, layout::helpPanel.bounds.toRectangle());
    addAndMakeVisible (helpPanel);
    buildDisplays();
    buildSongSlots();

    renderPanelArt();
    tick();
}

Panel::~Panel() = default;

// Where a parameter control sits, what the message line calls it, its help, and its value shown on the
// message line while it is touched.
void Panel::placeParamControl (ParamWidget& control, const char* name, juce::Rectangle<int> bounds, const juce::String& label,
                               const juce::String& helpKey)
{
    place (control, name, bounds);
    control.label = label;
    setHelpKey (control, helpKey);
    control.onShowValue = [this] (ParamWidget& w) { showWidgetValue (w); };
}

void Panel::buildWidgets()
{
    for (const auto& row : layout::panelWidgets)
    {
        auto widget = createWidget (row);
        placeParamControl (*widget, row.name, layout::widgetBounds (row), layout::widgetLabel (row), layout::widgetHelpKey (row));
        widget->onLeave = [this] { lingerMessage(); };

        if (juce::String (row.parameterId).isNotEmpty())
            widget->attach (processor.findParameter (row.parameterId));
        else if (juce::String (row.name) == "edit")
            makeEditSelector (*widget);

        addAndMakeVisible (*widget);
        widgets.push_back (std::move (widget));
    }
}

void Panel::buildHeadKeys()
{
    for (int head = 0; head < numHeads; ++head)
    {
        const auto& row = layout::headKeys[(size_t) head];
        auto key = std::make_unique<Key> (row.image, row.label, keyInk);
        key->glyphSize = row.glyphSize;
        setHelpKey (*key, layout::headKeyHelp);
        key->onClick = [this, head] { toggleHead (head); };
        place (*key, row.name, row.bounds.toRectangle());
        addAndMakeVisible (*key);
        headKeys.push_back (std::move (key));

        auto lamp = createLamp (layout::headLamps[(size_t) head]);
        addAndMakeVisible (*lamp);
        headLamps.push_back (std::move (lamp));
    }
}

void Panel::buildKeys()
{
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const auto& row = layout::keys[i];
        auto& key = *keys[i];
        place (key, row.name, row.bounds.toRectangle());
        key.glyphSize = row.glyphSize;
        key.glyph = row.glyph;
        key.onClick = [this, i] { runKeyAction ((int) i); };
        setHelpKey (key, row.name);
        addAndMakeVisible (key);
    }
}

void Panel::buildChoiceWindows()
{
    for (size_t i = 0; i < choiceWindows.size(); ++i)
    {
        const auto& row = layout::choiceWindows[i];
        auto& window = *choiceWindows[i];
        placeParamControl (window, row.name, row.bounds.toRectangle(), row.label, row.help);
        window.attach (processor.findParameter (row.parameterId));
        addAndMakeVisible (window);
    }
}

void Panel::buildChannelReadouts()
{
    for (const auto& row : layout::channelReadouts)
    {
        auto readout = std::make_unique<ParamReadout> (row.digits);
        placeParamControl (*readout, row.name, row.bounds.toRectangle(), row.label, row.help);
        readout->onLeave = [this] { lingerMessage(); };
        readout->attach (processor.findParameter (row.parameterId));
        readout->refresh();
        addAndMakeVisible (*readout);
        channelReadouts.push_back (std::move (readout));
    }
}

void Panel::buildDisplays()
{
    place (tape, layout::tape.name, layout::tape.bounds.toRectangle());
    setHelpKey (tape, layout::tape.help);
    tape.onClick = [this] { openProgramMenu(); };
    addAndMakeVisible (tape);

    placeReadout (programReadout, layout::programReadout);
    placeReadout (tempoReadout, layout::tempoReadout);
    placeReadout (lengthReadout, layout::lengthReadout);
    placeReadout (shiftReadout, layout::shiftReadout);
    shiftReadout.onChange = [this] { showShiftMessage(); };

    for (auto* readout : { &programReadout, &tempoReadout, &lengthReadout })
        addAndMakeVisible (*readout);

    addAndMakeVisible (shiftReadout);

    place (scoreScope, layout::scoreDisplay.name, layout::scoreDisplay.bounds.toRectangle());
    addAndMakeVisible (scoreScope);

    stepBank.setComponentID (layout::stepBank.name);
    stepBank.onMessage = [this] (const juce::String& text) { showMessage (text); };
    stepBank.onRelease = [this] { lingerMessage(); };
    addAndMakeVisible (stepBank);
}

void Panel::buildSongSlots()
{
    for (int slot = 0; slot < numSongSlots; ++slot)
    {
        for (const auto showsBars : { false, true })
        {
            const auto row = showsBars ? layout::songBarsReadout (slot) : layout::songShiftReadout (slot);
            auto readout = std::make_unique<SongReadout> (processor, slot, showsBars);
            readout->setInterceptsMouseClicks (true, false);
            readout->setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
            placeReadout (*readout, row);
            readout->onMessage = [this] (const juce::String& text) { showMessage (text); };
            addAndMakeVisible (*readout);
            songReadouts.push_back (std::move (readout));
        }

        auto lamp = createLamp (layout::slotLamp (slot));
        addAndMakeVisible (*lamp);
        slotLamps.push_back (std::move (lamp));
    }

    placeReadout (songBarReadout, layout::songBarReadout);
    // It has no mouse actions of its own; taking the pointer lets the help lookup find it.
    songBarReadout.setInterceptsMouseClicks (true, false);
    addAndMakeVisible (songBarReadout);
}

void Panel::paint (juce::Graphics& g)
{
    // Face and art come as one image: at or below the design size the copy averaged down to it (at
    // exactly 1 a plain copy; smaller, never shrunk by more than two, so thin legends do not break
    // up), above it the double-resolution one.
    auto& backdrop = *PanelBackdrop::getInstance();
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto& image = isAtOrBelowDesignScale (scale) ? backdrop.getDesignSize() : backdrop.getFullSize();

    if (isOnePixelPerUnit (scale))
    {
        // One image pixel to one window pixel: only the repainted region, less what the score
        // display paints over. (Scaled, the image is resampled along each run of pixels the region
        // holds, and cutting the region would change the picture.) A tick's few small rectangles
        // spread over the panel are copied one by one; a region that fills its bounds (a full
        // paint) is copied in one piece, which costs less per pixel.
        excludeWhatChildrenCover (g);
        const auto area = g.getClipBounds().getIntersection (image.getBounds());

        if (area.getWidth() * area.getHeight() < image.getWidth() * image.getHeight() / 2)
            blitImageAt (g, image, {}, 1.0f);
        else
            g.drawImageAt (image.getClippedImage (area), area.getX(), area.getY());
    }
    else
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }

    drawImageCentred (g, powerLamp, { layout::powerLampX, layout::powerLampY }, 1.0f);
}

void Panel::excludeWhatChildrenCover (juce::Graphics& g) const
{
    // JUCE leaves out only fully opaque children; the score display's screen is opaque but for its
    // rounded corners, and the backdrop under the rest would be painted over.
    if (! scoreScope.isVisible() || scoreScope.getAlpha() < 1.0f)
        return;

    for (const auto& r : scoreScope.opaqueArea())
        g.excludeClipRegion (getLocalArea (&scoreScope, r));
}

void Panel::renderPanelArt()
{
    // The artwork never changes, so it is drawn for the first panel of the process and shared.
    art = PanelBackdrop::getInstance()->getArt();
}

void Panel::setClock (Clock newClock)
{
    clock = std::move (newClock);
}

void Panel::setPointerSource (PointerSource newSource)
{
    pointerSource = std::move (newSource);
}

juce::uint32 Panel::now() const
{
    return clock();
}
} // namespace ov::ui

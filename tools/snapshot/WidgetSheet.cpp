/*
 * Builds a fixed sheet of widgets in the constructor and paints what surrounds them. Each row
 * builder takes the y its row starts at and returns the y for the next, so the calls run from top
 * to bottom and the last y gives the sheet its height. While building, they add the widgets as
 * children and fill lists of titles, captions, images and recesses; paint draws from those lists,
 * and the children then draw themselves on top. Knob rows and choice windows set real parameters
 * of the processor, which stay changed afterwards. The choice windows also stay attached, so the
 * processor must outlive the sheet.
 */
#include "WidgetSheet.h"

#include "SheetFace.h"

#include "plugin/ParameterLayout.h"
#include "ui/look/Fonts.h"
#include "ui/look/Images.h"
#include "ui/look/Palette.h"

namespace ov
{
namespace
{
// Rows start at x = margin + 20 = 60 and do not wrap, so whatever is added to one has to end by
// 1100 - 40 = 1060 to keep the right margin.
constexpr int sheetWidth = 1100;
constexpr int margin = 40;
constexpr int titleHeight = 24;
constexpr int captionHeight = 16;
constexpr int rowGap = 16;

// One key of the key rows. An entry has either a label or a glyph, and the step keys have neither.
struct KeySpec
{
    const char* image;
    const char* label;
    ui::KeyGlyph glyph;
    float glyphSize;
    // Widths add up along the row: the fifteen keys take 818 pixels and the gaps between them 140,
    // so the row ends at x = 1018, 42 short of the right margin.
    int width;
    int height;
};

// Keys as the panel uses them (label or glyph, legend size, bounds in panel units).
const KeySpec keySpecs[] = {
    { "key_sq", "<", ui::KeyGlyph::none, 11.0f, 46, 46 },
    { "key_sq", ">", ui::KeyGlyph::none, 11.0f, 46, 46 },
    { "key_sq", "", ui::KeyGlyph::left, 12.0f, 46, 46 },
    { "key_sq", "", ui::KeyGlyph::right, 12.0f, 46, 46 },
    { "key_save", "SAVE", ui::KeyGlyph::none, 8.0f, 62, 46 },
    { "key_dice", "DICE", ui::KeyGlyph::none, 9.5f, 78, 46 },
    { "key_clear", "CLEAR", ui::KeyGlyph::none, 9.0f, 78, 46 },
    { "key_shift", "", ui::KeyGlyph::down, 17.0f, 70, 56 },
    { "key_shift", "", ui::KeyGlyph::up, 17.0f, 70, 56 },
    { "key_head", "A", ui::KeyGlyph::none, 13.0f, 62, 44 },
    { "key_head", "D", ui::KeyGlyph::none, 13.0f, 62, 44 },
    { "stepkey_red", "", ui::KeyGlyph::none, 9.0f, 38, 56 },
    { "stepkey_orange", "", ui::KeyGlyph::none, 9.0f, 38, 56 },
    { "stepkey_yellow", "", ui::KeyGlyph::none, 9.0f, 38, 56 },
    { "stepkey_cream", "", ui::KeyGlyph::none, 9.0f, 38, 56 },
};

/** Holds a key down the way a mouse press does. */
void press (ui::Key& key)
{
    // The event is made by hand and given straight to the key, so no pointer has to be over it.
    // The one time stamp serves as event time and press time: a first click that has not moved. No
    // mouseUp follows, which is what leaves the key down for the picture.
    const auto now = juce::Time::getCurrentTime();
    key.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {},
                                     juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                     &key, &key, now, {}, now, 1, false));
}
} // namespace

WidgetSheet::WidgetSheet (OrvikProcessor& p)
    : processor (p), face (ui::loadImage ("face")), glass (ui::loadImage ("crt_glass"))
{
    const std::vector<float> knobValues { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f };

    // With the present rows y runs 40, 160, 280, 396, 512, 628, 740, 908, 998, 1060, which makes
    // the sheet 1100 high.
    auto y = margin;
    y = addKnobRow (y, 1, 300, "swing", knobValues);
    y = addKnobRow (y, 2, 300, "h1_chance", knobValues);
    y = addSelectorRow (y, 3, 280, "rate");
    y = addSelectorRow (y, 4, 240, "h1_speed");
    y = addSelectorRow (y, 4, 180, "h1_oct");
    y = addToggleRow (y);
    y = addKeyRows (y);
    y = addLampRow (y);
    y = addWindowRow (y);
    // The display glass over a sample trace, in the empty space right of the knob rows.
    displayArea = { 760, margin + titleHeight, 300, 169 };
    // This title has an area of its own, ending where the display begins, because addSectionTitle
    // would put it at the left margin over the first row's title.
    titles.push_back ({ "SCORE DISPLAY GLASS  (SAMPLE TRACE)", displayArea.withHeight (titleHeight).translated (0, -titleHeight) });
    setSize (sheetWidth, y + margin);
}

void WidgetSheet::freezeAt (ui::ParamWidget& widget, const juce::String& parameterId, float normalised)
{
    // The id must name a parameter of the processor. The value goes in before the widget is
    // attached, so the widget finds it there; calling this again for the same parameter then
    // leaves the earlier knobs as they are.
    auto* parameter = processor.findParameter (parameterId);
    parameter->setValueNotifyingHost (normalised);
    widget.attach (parameter);
    widget.attach (nullptr);
}

void WidgetSheet::showChoice (ui::ParamWidget& widget, int numChoices, int choice)
{
    widget.numChoices = numChoices;
    // The choice is captured by value because the function outlives this call. No parameter is
    // involved, so several widgets can show different choices of the same one.
    widget.getChoice = [choice] { return choice; };
}

void WidgetSheet::addCaption (const juce::String& text, juce::Rectangle<int> under)
{
    // The area is 120 wide whatever the widget's width, centred on it. At the 100 pixel pitch of
    // the selectors and switches, neighbouring areas overlap by 20, so captions wider than about
    // 100 would run into each other.
    captions.push_back ({ text, { under.getCentreX() - 60, under.getBottom() + 2, 120, captionHeight } });
}

void WidgetSheet::addSectionTitle (const juce::String& text, int y)
{
    titles.push_back ({ text, { margin, y, sheetWidth - 2 * margin, titleHeight } });
}

int WidgetSheet::addKnobRow (int y, int kind, int sweep, const juce::String& parameterId, const std::vector<float>& values)
{
    auto* parameter = processor.findParameter (parameterId);
    addSectionTitle (parameter->getName (40).toUpperCase() + "  (KIND " + juce::String (kind) + ")", y);
    y += titleHeight;
    auto x = margin + 20;

    // Five knobs start at x = 60 to 580. A sixth would start at 710, only 50 pixels before the
    // sample display at 760.
    for (auto v : values)
    {
        auto& knob = keep (std::make_unique<ui::FilmKnob> (kind, sweep));
        const auto side = knob.getFrameSize() + 4;
        knob.setBounds (x, y, side, side);
        freezeAt (knob, parameterId, v);
        // The caption prints the frame the knob has picked, so it is made after the knob has its
        // value and its bounds.
        addCaption (percentText (v) + "  F" + juce::String (knob.getFrameIndex()), knob.getBounds());
        x += 130;
    }

    // The row is given a fixed 64 pixels, not the knob's own size. A film with larger frames needs
    // this number raised, or its captions run into the next title.
    return y + 64 + captionHeight + rowGap;
}

int WidgetSheet::addSelectorRow (int y, int kind, int sweep, const juce::String& parameterId)
{
    auto* parameter = processor.findParameter (parameterId);
    addSectionTitle (parameter->getName (40).toUpperCase() + "  (KIND " + juce::String (kind) + ", "
                         + juce::String (sweep) + " DEG)", y);
    y += titleHeight;
    // The parameter is only read here, for its number of steps and their names. At 100 pixels each
    // the tenth knob starts at x = 960, and an eleventh would start on the right margin.
    const auto n = parameter->getNumSteps();
    auto x = margin + 20;

    for (int i = 0; i < n; ++i)
    {
        auto& knob = keep (std::make_unique<ui::FilmKnob> (kind, sweep));
        const auto side = knob.getFrameSize() + 4;
        knob.setBounds (x, y, side, side);
        showChoice (knob, n, i);
        addCaption (parameter->getAllValueStrings()[i].toUpperCase(), knob.getBounds());
        x += 100;
    }

    return y + 60 + captionHeight + rowGap;
}

int WidgetSheet::addToggleRow (int y)
{
    addSectionTitle ("LEVER SWITCHES  (2 AND 3 POSITIONS)", y);
    y += titleHeight;
    auto x = margin + 20;

    for (int on = 0; on < 2; ++on)
    {
        auto& toggle = keep (std::make_unique<ui::Toggle> (2));
        toggle.setBounds (x, y, 56, 56);
        showChoice (toggle, 2, on);
        addCaption (on ? "ON" : "OFF", toggle.getBounds());
        x += 100;
    }

    // x carries on from the loop above, so the three-position switches stand at 260, 360 and 460,
    // after the two-position ones at 60 and 160.
    for (int position = 0; position < 3; ++position)
    {
        auto& toggle = keep (std::make_unique<ui::Toggle> (3));
        toggle.setBounds (x, y, 56, 56);
        showChoice (toggle, 3, position);
        addCaption ("POSITION " + juce::String (position), toggle.getBounds());
        x += 100;
    }

    return y + 56 + captionHeight + rowGap;
}

int WidgetSheet::addKeyRows (int y)
{
    addSectionTitle ("KEYS  (UP ABOVE, DOWN BELOW)", y);
    y += titleHeight;

    // The same keys twice, at the same x, so that each pressed key stands right below its released
    // twin.
    for (int down = 0; down < 2; ++down)
    {
        auto x = margin + 20;

        for (const auto& spec : keySpecs)
        {
            auto& key = keep (std::make_unique<ui::Key> (spec.image, spec.label, ui::keyInk));
            key.glyph = spec.glyph;
            key.glyphSize = spec.glyphSize;
            // Centres the key in a row as high as the tallest one, 56: a key 46 high starts 5
            // pixels down, one 44 high starts 6 down.
            key.setBounds (x, y + (56 - spec.height) / 2, spec.width, spec.height);

            if (down == 1)
                press (key);

            x += spec.width + 10;
        }

        y += 56 + 8;
    }

    return y + rowGap;
}

int WidgetSheet::addLampRow (int y)
{
    addSectionTitle ("LAMPS A-D AT 0, 0.38, 1    LEDS A-D OFF/ON    POWER LAMP    FADER CAP", y);
    y += titleHeight;
    auto x = margin + 20;
    const char* heads[] = { "a", "b", "c", "d" };

    for (auto* head : heads)
    {
        // The section title names these three levels in its text, so the two change together.
        for (auto level : { 0.0f, 0.38f, 1.0f })
        {
            auto& lamp = keep (std::make_unique<ui::Lamp> (juce::String ("lamp_") + head));
            lamp.setBounds (x, y + 10, 29, 29);
            lamp.setLevel (level);
            x += 34;
        }

        x += 12;
    }

    for (auto* head : heads)
        for (auto* state : { "off", "on" })
        {
            // LEDs, power lamp and fader cap are plain pictures drawn by paint, not child
            // components. Their positions are centres, not corners: with the lamps ending at x =
            // 516, the first LED is centred on 527 and the last on 709.
            images.push_back ({ ui::loadImage (juce::String ("led_") + head + "_" + state),
                                { (float) x + 11.0f, (float) y + 24.0f } });
            x += 26;
        }

    images.push_back ({ ui::loadImage ("lamp_on"), { (float) x + 34.0f, (float) y + 24.0f } });
    images.push_back ({ ui::loadImage ("fader_cap"), { (float) x + 94.0f, (float) y + 24.0f } });
    return y + 50 + rowGap;
}

int WidgetSheet::addWindowRow (int y)
{
    addSectionTitle ("CHOICE WINDOWS", y);
    y += titleHeight;

    struct WindowSpec { const char* id; float value; int width; };
    // Values are normalised. For a choice parameter that is the index over the last index: among
    // twelve choices, 1/11 picks index 1. Each id stands here once, since a window stays attached
    // and would follow a second setting.
    const WindowSpec windows[] = {
        { "root", 1.0f / 11.0f, 54 }, { "scale", 6.0f / 8.0f, 124 }, { "register", 0.4f, 70 },
        { "h1_dir", 2.0f / 3.0f, 88 }, { "shiftAt", 1.0f, 88 },
    };
    auto x = margin + 20;

    for (const auto& w : windows)
    {
        auto& window = keep (std::make_unique<ui::ChoiceWindow>());
        window.setBounds (x, y, w.width, 22);
        // Three pixels more on every side, so a window of 54 by 22 sits in a recess of 60 by 28.
        // It is read from the window's bounds and so has to come after setBounds.
        windowRecesses.push_back (window.getBounds().expanded (3));
        auto* parameter = processor.findParameter (w.id);
        parameter->setValueNotifyingHost (w.value);
        window.attach (parameter);   // the window reads its text from the parameter
        x += w.width + 30;
    }

    return y + 22 + rowGap;
}

void WidgetSheet::paint (juce::Graphics& g)
{
    g.fillAll (ui::editorBackground);

    snapshot::paintPlainFace (g, face, getLocalBounds().toFloat());

    // The recesses are painted here, under the windows, because a component's children are drawn
    // after its own paint.
    for (const auto& recess : windowRecesses)
    {
        g.setColour (juce::Colour (0xff0a0707));
        g.fillRoundedRectangle (recess.toFloat(), 3.0f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawRoundedRectangle (recess.toFloat(), 3.0f, 1.0f);
    }

    g.setColour (ui::signalOrange);
    g.setFont (ui::labelFont (true, 11.0f));

    // Without ellipses, a text too long for its area is simply cut off.
    for (const auto& t : titles)
        g.drawText (t.text, t.area, juce::Justification::bottomLeft, false);

    g.setColour (ui::cream);
    g.setFont (ui::labelFont (false, 9.0f));

    for (const auto& c : captions)
        g.drawText (c.text, c.area, juce::Justification::centredTop, false);

    for (const auto& i : images)
        ui::drawImageCentred (g, i.image, i.centre, 1.0f);

    paintDisplaySample (g);
}

void WidgetSheet::paintDisplaySample (juce::Graphics& g) const
{
    const auto area = displayArea.toFloat();
    g.setColour (juce::Colour (0xff07140d));
    g.fillRect (area);

    // A stepped melody line with a faint bloom, like the score display's trace.
    juce::Path trace;
    const int degrees[] = { 3, 5, 4, 7, 6, 2, 4, 8 };
    const auto stepWidth = area.getWidth() / 8.0f;

    for (int i = 0; i < 8; ++i)
    {
        // Degree 0 would lie 24 above the bottom edge, which leaves room for the text line, and
        // each degree is 13 higher. With the area's bottom at 233, degree 3 lies at y = 170 and
        // degree 8 at 105, still below the top edge at 64.
        const auto y = area.getBottom() - 24.0f - (float) degrees[i] * 13.0f;
        const auto x = area.getX() + stepWidth * (float) i;
        // Each step begins at the x where the last one ended, so this line is the vertical riser
        // between two degrees; the next call draws the flat tread, 37.5 wide.
        i == 0 ? trace.startNewSubPath (x, y) : trace.lineTo (x, y);
        trace.lineTo (x + stepWidth, y);
    }

    // The wide, faint stroke goes first, so that the thin bright one lies on top of it and the
    // rest shows as a glow.
    g.setColour (ui::crtGreen.withAlpha (0.18f));
    g.strokePath (trace, juce::PathStrokeType (5.0f));
    g.setColour (ui::crtGreen);
    g.strokePath (trace, juce::PathStrokeType (1.6f));
    g.setFont (ui::monoFont (11.0f));
    g.drawText ("C3  DORIAN  A B C D", area.reduced (14.0f, 10.0f), juce::Justification::bottomLeft, false);

    // The glass comes last, to cover trace and text alike. If its image is not valid, the sample
    // is shown without it.
    if (glass.isValid())
        g.drawImage (glass, area, juce::RectanglePlacement::stretchToFit);
}
} // namespace ov

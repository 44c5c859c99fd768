// The help panel on the real panel: what it says with the pointer at a table of positions, how it
// follows values that change under a resting pointer, and that it repaints only when a text changed.
#include "DesktopWindows.h"
#include "ProcessorTestAccess.h"
#include "PanelFixture.h"

#include "ui/help/HelpPanel.h"
#include "ui/help/HelpTexts.h"
#include "ui/look/Fonts.h"

namespace ov::test
{
namespace
{
namespace layout = ui::layout;
namespace help = ui::help;

class PanelHelpTest : public PanelFixture
{
protected:
    ui::HelpPanel& helpPanel() { return find<ui::HelpPanel> ("helpPanel"); }

    // Title, value and body in one object, so a test compares the whole panel at once and a stale
    // value beside a right title still fails.
    help::Texts shown() { return { helpPanel().getTitle(), helpPanel().getValue(), helpPanel().getBody() }; }

    // Built from the processor at the time of the call, so it follows a program name that changes
    // during a test.
    help::Texts resting() { return { processor.getPresetName().toUpperCase(), {}, help::defaultBody }; }

    // Sets a choice by its index. setFromHost takes the 0 to 1 value a host would send, so the
    // index is converted first: among five evenly spaced choices, index 2 becomes 0.5.
    void setChoice (const juce::String& id, int index)
    {
        auto& p = param (id);
        setFromHost (id, p.convertTo0to1 ((float) index));
    }
};

// Text for failure messages only. The body is cut to its first 40 characters, so two bodies that
// differ later look alike here although the comparison sees the difference.
std::string describe (const help::Texts& t)
{
    return ("[" + t.title + "] [" + t.value + "] [" + t.body.substring (0, 40) + "]").toStdString();
}

// One pointer position, in panel units, and the texts it must give. With an empty bodyKey, title
// and value are ignored.
struct Case
{
    const char* where;
    juce::Point<float> at;
    const char* title;
    const char* value;
    const char* bodyKey; // empty: the resting texts
};

TEST_F (PanelHelpTest, EachPlaceOnThePanelExplainsItself)
{
    // Known values for the controls whose value the help panel shows.
    setChoice ("h2_speed", 2);  // 1/2x
    setChoice ("scale", 1);     // Minor
    setChoice ("h1_dir", 3);    // Random
    setFromHost ("keys", 1.0f);
    setChoice ("rate", 4);      // 1/16T
    // Unlike setFromHost, setParameter is given the plain value here: 101 is the velocity that the
    // table expects as "101".
    setParameter (processor, "h4_vel", 101.0f);
    setParameter (processor, "h3_ch", 12.0f);
    // Layer 3 is GATE. The EDIT selector's value and the title and body of the step bank sliders
    // in the table depend on it.
    processor.setEditLayer (3);

    // Values not set above, such as 120 BPM and "Next step", are those the fixture starts with.
    // Several points are chosen where two things overlap or just beyond an edge: x 505 is still
    // the display's frame, x 506 is not.
    const Case cases[] {
        { "head B speed", { 778, 222 }, "HEAD B SPEED", "1/2x", "speed" },
        { "head D velocity", { 1260, 328 }, "HEAD D VELOCITY", "101", "vel" },
        { "head C channel", { 1019, 280 }, "HEAD C CHANNEL", "12", "channel" },
        { "head A channel, on its digits", { 630, 276 }, "HEAD A CHANNEL", "1", "channel" },
        { "the CH caption under it", { 627, 301 }, "", "", "" },
        { "rate", { 1130, 488 }, "RATE", "1/16T", "rate" },
        { "keys switch", { 254, 640 }, "KEYS", "On", "keys" },
        { "change on switch", { 124, 640 }, "CHANGE ON", "Next step", "shiftAt" },
        { "scale window", { 190, 447 }, "SCALE", "Minor", "scale" },
        { "direction A window", { 672, 126 }, "HEAD A DIRECTION", "Random", "dir" },
        { "prev key", { 710, 43 }, "PROGRAM <", "", "prev" },
        { "next key, where it lies over prev", { 740, 43 }, "PROGRAM >", "", "next" },
        { "save key", { 807, 43 }, "SAVE", "", "save" },
        { "tape", { 598, 43 }, "PROGRAM", "", "tape" },
        { "head key C", { 957, 126 }, "HEAD ON / OFF", "", "head" },
        { "dice", { 399, 723 }, "DICE", "", "dice" },
        { "rotate right over rotate left", { 436, 655 }, "ROTATE RIGHT", "", "rotR" },
        { "EDIT selector", { 436, 536 }, "EDIT", "GATE", "edit" },
        { "shift down key", { 103, 544 }, "SHIFT DOWN", "0", "shiftDown" },
        { "shift readout", { 194, 543 }, "SHIFT", "0", "shift" },
        { "song slot 1 shift", { 316, 853 }, "SONG SLOT SHIFT", "", "songShift" },
        { "song slot 8 bars", { 1171, 853 }, "SONG SLOT BARS", "", "songBars" },
        { "song bar readout", { 1256, 853 }, "SONG BAR", "", "songPos" },
        { "step bank LEDs", { 700, 440 }, "HEAD POSITIONS", "", "matrix" },
        { "step bank sliders, EDIT on GATE", { 700, 580 }, "STEP GATE", "", "layer3" },
        { "step bank keys", { 700, 725 }, "STEP KEYS", "", "keysRow" },
        { "score display", { 283, 241 }, "SCORE DISPLAY", "", "scope" },
        { "frame left of the display", { 65, 241 }, "SCORE DISPLAY", "", "scope" },
        { "frame corner, top left", { 60, 108 }, "SCORE DISPLAY", "", "scope" },
        { "frame corner, bottom right", { 505, 373 }, "SCORE DISPLAY", "", "scope" },
        { "tempo readout", { 1193, 43 }, "TEMPO", "120 BPM", "tempo" },
        { "tempo region outside the readout", { 1155, 23 }, "TEMPO", "120 BPM", "tempo" },
        { "just outside the frame", { 506, 241 }, "", "", "" },
        { "just below the frame", { 283, 374 }, "", "", "" },
        { "just left of the tempo region", { 1153, 43 }, "", "", "" },
        { "program number readout", { 461, 43 }, "", "", "" },
        { "length readout", { 1128, 729 }, "", "", "" },
        { "head lamp A", { 610, 126 }, "", "", "" },
        { "song slot lamp 1", { 386, 812 }, "", "", "" },
        { "the help panel itself", { 995, 40 }, "", "", "" },
        { "bare face", { 40, 40 }, "", "", "" },
    };

    for (const auto& c : cases)
    {
        // The texts are up to date when pointAt returns, so no tick is needed before they are
        // read.
        pointAt (c.at);
        const auto expected = juce::String (c.bodyKey).isEmpty()
                                  ? resting()
                                  : help::Texts { c.title, c.value, help::bodyFor (c.bodyKey) };
        // bodyFor answers an unknown key with an empty string. Without this check a misspelt
        // bodyKey would set up an empty expectation instead of pointing at the table.
        EXPECT_TRUE (expected.body.isNotEmpty()) << c.where;
        EXPECT_EQ (shown(), expected) << c.where << ": " << describe (shown()) << " instead of " << describe (expected);
    }
}

TEST_F (PanelHelpTest, StepBankSlidersNameTheLayerAtEdit)
{
    // Layer 3 is left out because the table of places above covers it.
    struct LayerCase { int layer; const char* title; const char* key; };
    const LayerCase cases[] { { 0, "SCORE", "sliders" },         { 1, "STEP VELOCITY", "layer1" },
                              { 2, "STEP CHANCE", "layer2" },    { 4, "STEP RATCHET", "layer4" },
                              { 5, "STEP OCTAVE", "layer5" } };

    for (const auto& c : cases)
    {
        // The layer is set before the pointer moves, since the texts are read right after pointAt
        // without another tick.
        processor.setEditLayer (c.layer);
        pointAt ({ 900, 600 });
        EXPECT_EQ (shown(), (help::Texts { c.title, "", help::bodyFor (c.key) })) << c.layer;
    }

    // The row boundaries: up to y 696 the sliders, from 476 on.
    processor.setEditLayer (0);
    // The loop left EDIT on layer 5, whose title is STEP OCTAVE; layer 0 gives SCORE. From here
    // the layer stays put, so a change of title comes from the row alone: 475 is the last y of the
    // LEDs, 476 to 696 are sliders, 697 starts the keys.
    pointAt ({ 900, 696 });
    EXPECT_EQ (helpPanel().getTitle(), "SCORE");
    pointAt ({ 900, 697 });
    EXPECT_EQ (helpPanel().getTitle(), "STEP KEYS");
    pointAt ({ 900, 476 });
    EXPECT_EQ (helpPanel().getTitle(), "SCORE");
    pointAt ({ 900, 475 });
    EXPECT_EQ (helpPanel().getTitle(), "HEAD POSITIONS");
}

TEST_F (PanelHelpTest, ShiftKeysAndReadoutShowTheSignedTotalShift)
{
    // A positive shift carries a plus sign, a negative one its minus, and zero has no sign.
    const std::pair<int, const char*> cases[] { { 2, "+2" }, { 0, "0" }, { -1, "-1" } };

    for (const auto& [shift, text] : cases)
    {
        setParameter (processor, "shift", (float) shift);

        // The key and the readout are asked in turn under the same shift: both must show the same
        // value, each with its own title and body.
        pointAt ({ 285, 544 });
        EXPECT_EQ (shown(), (help::Texts { "SHIFT UP", text, help::bodyFor ("shiftUp") })) << shift;
        pointAt ({ 194, 543 });
        EXPECT_EQ (shown(), (help::Texts { "SHIFT", text, help::bodyFor ("shift") })) << shift;
    }
}

TEST_F (PanelHelpTest, EditSelectorNamesTheLayerWhateverItIs)
{
    for (int layer = 0; layer < ov::numLayers; ++layer)
    {
        processor.setEditLayer (layer);
        // From the second round on the pointer stays where it was, so a lookup skipped for an
        // unmoved pointer would leave the previous layer's name standing.
        pointAt ({ 436, 536 });
        EXPECT_EQ (helpPanel().getTitle(), "EDIT");
        EXPECT_EQ (helpPanel().getValue(), ov::layerNames()[layer]);
    }
}

TEST_F (PanelHelpTest, ValuesUnderARestingPointerFollowWithinOneTick)
{
    pointAt ({ 1130, 616 }); // GATE
    // auto makes a copy here, so the old text is still there to compare after the panel has
    // changed.
    const auto before = helpPanel().getValue();

    // Only the parameter moves, not the pointer; the single tick after it has to bring the new
    // text in.
    setFromHost ("gate", 0.0f);
    tick();
    EXPECT_NE (helpPanel().getValue(), before);
    // The check before this one proves that the text changed, this one that it is the parameter's
    // own wording.
    EXPECT_EQ (helpPanel().getValue(), param ("gate").getCurrentValueAsText());

    ProcessorTransport transport (processor, 93.0);
    // The tempo of 93 given to the transport reaches the processor by playing, so a quarter is
    // played before the readout is looked at.
    transport.playQuarters (1.0);
    pointAt ({ 1193, 43 });
    EXPECT_EQ (helpPanel().getValue(), "93 BPM");

    ProcessorTestAccess::setPresetName (processor, "Dawn Chorus");
    pointAt ({ 40, 40 });
    EXPECT_EQ (helpPanel().getTitle(), "DAWN CHORUS");
}

TEST_F (PanelHelpTest, PointerOffThePanelGivesTheRestingTexts)
{
    pointAt ({ 1130, 616 });
    // Starting from a control's texts makes the resting texts below a real change and not just
    // what was there from the start.
    ASSERT_EQ (helpPanel().getTitle(), "GATE");

    // Over another window of this process (a pop-up menu, say): not a descendant of the panel.
    juce::Component elsewhere;
    // Never added to the panel, yet reported at the very point of the GATE knob. Only the
    // component can tell the two apart, so a lookup by position alone would still say GATE.
    elsewhere.setBounds (1100, 600, 60, 60);
    panel().setPointerSource ([&] { return help::Pointer { &elsewhere, { 1130, 616 } }; });
    tick();
    EXPECT_EQ (shown(), resting());

    // Back to the knob first, so that losing the pointer is again a change from a control's texts.
    pointAt ({ 1130, 616 });
    pointAtNothing();
    tick();
    EXPECT_EQ (shown(), resting());
}

TEST_F (PanelHelpTest, HelpPanelRepaintsOnlyWhenATextChanges)
{
    auto* counter = new RepaintCounter(); // the panel owns it from here
    // JUCE passes a component's repaint requests to its cached image, which lets the counter see
    // them without painting anything.
    helpPanel().setCachedComponentImage (counter);
    counter->count = 0; // attaching it repaints once

    pointAt ({ 1130, 616 });
    // Title, value and body all change on this move, but they must share one repaint.
    EXPECT_EQ (counter->count, 1);

    for (int i = 0; i < 5; ++i)
        tick();
    // One unit further in both directions is still the GATE knob, so the texts are equal and
    // neither this move nor the five ticks may repaint.
    pointAt ({ 1131, 617 }); // the same control
    EXPECT_EQ (counter->count, 1);

    setFromHost ("gate", 0.3f);
    tick();
    // A new value under the same title and body is enough for one more repaint.
    EXPECT_EQ (counter->count, 2);

    pointAt ({ 1256, 616 }); // GLIDE
    EXPECT_EQ (counter->count, 3);
}

TEST_F (PanelHelpTest, OnTheDesktopItFollowsTheDesktopsMousePointer)
{
    panel().setPointerSource ({}); // as in a host: the pointer as the panel's mouse events tell it
    // The window's peer exists only once the editor is on the desktop, so this comes before
    // getPeer.
    editor->addToDesktop (0);
    editor->setTopLeftPosition (40, 40);
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);

    // The pointer is put where it should be on the X display, and the window gets the move event
    // the display sends for it (delivered here directly: Xlib may hold a warp's events back until
    // the next request, which would make the test wait on chance).
    const auto moveTo = [&] (juce::Point<int> screenPoint)
    {
        juce::Desktop::setMousePosition (screenPoint);
        // The peer expects the position relative to its own window, hence globalToLocal. The empty
        // modifiers mean that no button is held, which makes this a plain move and not a drag.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                peer->globalToLocal (screenPoint.toFloat()), {}, 0.0f, 0.0f,
                                juce::Time::currentTimeMillis());
        tick();
    };
    // localPointToGlobal takes in the panel's scale and the window's place on the screen, so the
    // tests can go on using panel units; screen points are whole numbers, hence the rounding.
    const auto onPanel = [&] (juce::Point<float> panelPoint) { return panel().localPointToGlobal (panelPoint).roundToInt(); };

    moveTo (onPanel ({ 1130, 616 }));
    EXPECT_EQ (helpPanel().getTitle(), "GATE");
    moveTo (onPanel ({ 65, 241 }));
    EXPECT_EQ (helpPanel().getTitle(), "SCORE DISPLAY");
    moveTo (onPanel ({ 700, 725 }));
    EXPECT_EQ (helpPanel().getTitle(), "STEP KEYS");

    // Off the editor's window the resting texts return.
    moveTo (editor->getScreenBounds().getBottomRight() + juce::Point<int> (30, 30));
    EXPECT_EQ (shown(), resting());

    // This deletes the window's peer, so the pointer held in peer must not be used afterwards.
    editor->removeFromDesktop();
}

TEST_F (PanelHelpTest, TheHelpPanelIsNeverTheComponentUnderThePointer)
{
    // This point lies on the help panel, yet the hit goes through to the panel behind it.
    EXPECT_EQ (mouse.componentAt ({ 995, 40 }), &panel());
    // Both start as true, so a false below can only come from the call.
    bool self = true, children = true;
    helpPanel().getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
}

TEST_F (PanelHelpTest, PaintsItsTextsInGreenOverTheFaceWithoutABackground)
{
    // This control fills all three texts; one without a value would leave the area at the right
    // end of the title line empty.
    pointAt ({ 778, 222 });
    const auto image = renderComponent (helpPanel(), 2.0f);

    // Counts the text pixels in an area given in image pixels, twice the panel units: the area
    // from x 500 to 578 is 250 to 289 on the panel. The limit on red keeps white or pale pixels
    // from counting as green.
    auto countGreen = [&] (juce::Rectangle<int> area)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                n += c.getAlpha() > 100 && c.getGreen() > 150 && c.getRed() < 200 ? 1 : 0;
            }
        return n;
    };

    // Title line on the left, the value at the right end of it, the body below; nothing in the
    // corners, which the face shows through.
    EXPECT_GT (countGreen ({ 18, 10, 150, 30 }), 40);
    EXPECT_GT (countGreen ({ 500, 10, 78, 30 }), 10);
    EXPECT_GT (countGreen ({ 18, 42, 500, 60 }), 100);
    // At double scale the image is 596 by 120 pixels, so this corner and the one at 590, 115 lie
    // just inside opposite ends.
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (590, 115).getAlpha(), 0);
}
TEST (HelpPanelBodyTest, EveryBodyIsShownWholeInLinesFilledFromTheLeft)
{
    // There is no fixture to start JUCE here. It comes first so that it is up before the font is
    // made and goes down after it.
    juce::ScopedJuceInitialiser_GUI gui;
    const auto font = ui::labelFont (false, 11.0f);
    // The right edge is at 289 and the bottom at 55; the limits below allow half a unit more for
    // glyphs that reach slightly over.
    const juce::Rectangle<int> bodyArea { 9, 21, 280, 34 }; // on the panel's 298 x 60 help panel

    for (const auto& [key, body] : help::bodies())
    {
        auto lines = ui::HelpPanel::fillBodyLines (font, body, bodyArea);
        // ASSERT rather than EXPECT, because lines is dereferenced below and an empty optional
        // must end the test here.
        ASSERT_TRUE (lines.has_value()) << key << " would be squeezed further and cut";

        int drawn = 0;
        // Spaces are left out on both sides, as line breaking may drop or move them. What remains
        // must match in number, so a body cut short shows up as missing glyphs.
        for (int i = 0; i < lines->getNumGlyphs(); ++i)
            drawn += lines->getGlyph (i).isWhitespace() ? 0 : 1;
        EXPECT_EQ (drawn, body.removeCharacters (" ").length()) << key;

        // A count of -1 takes in all glyphs, and false leaves out whitespace, so a space hanging
        // at the end of a line cannot push the box past the right edge.
        const auto box = lines->getBoundingBox (0, -1, false);
        EXPECT_GE (box.getX(), 9.0f) << key;
        EXPECT_LE (box.getRight(), 289.5f) << key;
        EXPECT_LE (box.getBottom(), 55.5f) << key;
    }

    // A body three times the longest one cannot be filled in; it is left to the fitted fallback.
    const auto tooLong = help::bodyFor ("keys") + " " + help::bodyFor ("keys") + " " + help::bodyFor ("keys");
    EXPECT_FALSE (ui::HelpPanel::fillBodyLines (font, tooLong, bodyArea).has_value());
}
} // namespace
} // namespace ov::test

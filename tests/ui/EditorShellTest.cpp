// The editor window and the panel on it: what is built, where, in which order, and how it scales.
#include "PanelFixture.h"

#include "ui/displays/SevenSeg.h"
#include "ui/look/Palette.h"
#include "ui/help/HelpPanel.h"
#include "ui/widgets/Lamp.h"

#include <cstdlib>
#include <map>

namespace ov::test
{
namespace
{
namespace layout = ui::layout;

/** Every component the tables call for, with its bounds, in the order the panel creates them. */
std::vector<std::pair<juce::String, juce::Rectangle<int>>> expectedComponents (const ui::Panel& panel)
{
    // The order of the add calls is part of the expectation:
    // ChildrenLieInTheOrderThePanelCreatesThem compares this list with the panel's children index
    // by index. A component added to the panel must therefore get its row here at the same place
    // in the sequence.
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> rows;
    auto add = [&] (const juce::String& name, juce::Rectangle<int> bounds) { rows.emplace_back (name, bounds); };
    auto lampWidth = [&] (const char* name)
    {
        // The width comes from the live lamp, as the bounds depend on its image. With no such lamp
        // the width is -1 instead of a null dereference, and the name still enters the list, so
        // the count check reports it as missing.
        auto* lamp = dynamic_cast<ui::Lamp*> (panel.findChildWithID (name));
        return lamp != nullptr ? lamp->getImageWidth() : -1;
    };

    for (const auto& r : layout::panelWidgets)
        add (r.name, layout::widgetBounds (r));

    // Key and lamp alternate, head by head. JUCE puts later children in front, so each lamp lies
    // over its own key and has to let clicks through to it.
    for (int head = 0; head < numHeads; ++head)
    {
        add (layout::headKeys[(size_t) head].name, layout::headKeys[(size_t) head].bounds.toRectangle());
        const auto& lamp = layout::headLamps[(size_t) head];
        add (lamp.name, layout::lampBounds (lamp, lampWidth (lamp.name)));
    }

    for (const auto& k : layout::keys)
        add (k.name, k.bounds.toRectangle());

    for (const auto& w : layout::choiceWindows)
        add (w.name, w.bounds.toRectangle());

    for (const auto& r : layout::channelReadouts)
        add (r.name, r.bounds.toRectangle());

    add (layout::helpPanel.name, layout::helpPanel.bounds.toRectangle());
    add (layout::tape.name, layout::tape.bounds.toRectangle());

    for (const auto* r : { &layout::programReadout, &layout::tempoReadout, &layout::lengthReadout, &layout::shiftReadout })
        add (r->name, r->bounds.toRectangle());

    add (layout::scoreDisplay.name, layout::scoreDisplay.bounds.toRectangle());
    add (layout::stepBank.name, layout::stepBank.bounds.toRectangle());

    // Three rows for each slot, in the order shift, bars, lamp; grouping them by kind instead
    // would break the index comparison.
    for (int slot = 0; slot < numSongSlots; ++slot)
    {
        add (layout::songShiftReadout (slot).name, layout::songShiftReadout (slot).bounds.toRectangle());
        add (layout::songBarsReadout (slot).name, layout::songBarsReadout (slot).bounds.toRectangle());
        const auto lamp = layout::slotLamp (slot);
        add (lamp.name, layout::lampBounds (lamp, lampWidth (lamp.name)));
    }

    add (layout::songBarReadout.name, layout::songBarReadout.bounds.toRectangle());
    return rows;
}

class EditorShellTest : public PanelFixture
{
protected:
    // Sets the size of the whole editor, not of the panel, which follows through its transform.
    // Rounding absorbs floating-point error: 0.6 gives 816 x 552 and 1.25 gives 1700 x 1150.
    void resizeTo (double scale)
    {
        editor->setSize (juce::roundToInt (1360 * scale), juce::roundToInt (920 * scale));
    }
};

// Works in two halves: each expected name must occur once, and the totals must agree. Together
// they rule out an extra child, even one without an ID.
TEST_F (EditorShellTest, EveryTableRowHasExactlyOneComponentAtItsPlaceAndNothingElseIsOnThePanel)
{
    const auto expected = expectedComponents (panel());
    std::map<juce::String, int> count;

    // Children without an ID are all counted under the empty string; the comparison of totals
    // below catches them.
    for (auto* child : panel().getChildren())
        ++count[child->getComponentID()];

    for (const auto& [name, bounds] : expected)
    {
        // Looking up a name that no child has inserts a zero, so a missing component fails here
        // with its name, and the null check below then skips its bounds.
        EXPECT_EQ (count[name], 1) << name;
        if (auto* c = panel().findChildWithID (name))
            EXPECT_EQ (c->getBounds(), bounds) << name;
    }

    EXPECT_EQ (panel().getNumChildComponents(), (int) expected.size());
}

// Child order is also stacking order, from back to front, so this order decides which of two
// overlapping controls gets a click.
TEST_F (EditorShellTest, ChildrenLieInTheOrderThePanelCreatesThem)
{
    const auto expected = expectedComponents (panel());
    // This must stop the test, not just record a failure: the loop indexes the expected list by
    // child number and would run past its end if the panel had more children.
    ASSERT_EQ (panel().getNumChildComponents(), (int) expected.size());

    for (int i = 0; i < panel().getNumChildComponents(); ++i)
        EXPECT_EQ (panel().getChildComponent (i)->getComponentID(), expected[(size_t) i].first) << "child " << i;
}

TEST_F (EditorShellTest, ControlsCarryTheirHelpKeysAndLabels)
{
    // The id must belong to an existing child, since the result is dereferenced directly. Numbered
    // and lettered controls share one key, as speed3 does with "speed", while rotL has a key of
    // its own.
    const auto help = [this] (const char* id) { return panel().findChildWithID (id)->getProperties()["help"].toString(); };
    EXPECT_EQ (help ("speed3"), "speed");
    EXPECT_EQ (help ("headB"), "head");
    EXPECT_EQ (help ("rotL"), "rotL");
    EXPECT_EQ (help ("dirC"), "dir");
    EXPECT_EQ (help ("root"), "key");
    EXPECT_EQ (help ("tape"), "tape");
    EXPECT_EQ (help ("shift"), "shift");
    EXPECT_EQ (help ("songShift4"), "songShift");
    EXPECT_EQ (help ("songBars8"), "songBars");
    EXPECT_EQ (help ("songBar"), "songPos");
    EXPECT_EQ (help ("channelC"), "channel");
    // Asks whether the property exists at all, because reading an absent one as text would look
    // the same as an empty key.
    EXPECT_FALSE (panel().findChildWithID ("program")->getProperties().contains ("help"));
    EXPECT_FALSE (panel().findChildWithID ("lampA")->getProperties().contains ("help"));

    // The number in an id counts heads from 1, so vel2 belongs to head B.
    EXPECT_EQ (find<ui::ParamWidget> ("vel2").label, "HEAD B VELOCITY");
    EXPECT_EQ (find<ui::ParamWidget> ("dirD").label, "HEAD D DIRECTION");
    EXPECT_EQ (find<ui::ParamWidget> ("steps").label, "LENGTH");
    EXPECT_EQ (find<ui::ParamWidget> ("channelA").label, "HEAD A CHANNEL");
}

TEST_F (EditorShellTest, WidgetsAreBoundToTheirParametersAndEditIsNot)
{
    for (const auto& row : layout::panelWidgets)
    {
        auto& widget = find<ui::ParamWidget> (row.name);

        // A row with an empty parameter id stands for a control without a parameter, and its
        // widget must hold none.
        if (juce::String (row.parameterId).isEmpty())
            EXPECT_EQ (widget.getParameter(), nullptr) << row.name;
        else
            EXPECT_EQ (widget.getParameter(), processor.findParameter (row.parameterId)) << row.name;
    }

    for (const auto& row : layout::choiceWindows)
        EXPECT_EQ (find<ui::ParamWidget> (row.name).getParameter(), processor.findParameter (row.parameterId));

    for (const auto& row : layout::channelReadouts)
    {
        // Checked first because a misspelt id would give null on the right-hand side below, and a
        // widget bound to nothing would then compare equal to it.
        EXPECT_NE (processor.findParameter (row.parameterId), nullptr) << row.name;
        EXPECT_EQ (find<ui::ParamWidget> (row.name).getParameter(), processor.findParameter (row.parameterId));
    }
}

TEST_F (EditorShellTest, WhatIsTransparentToThePointerLetsClicksThrough)
{
    // The help panel and the non-editable readouts leave the panel underneath.
    for (const auto& point : { centreOf (layout::helpPanel.bounds), centreOf (layout::programReadout.bounds),
                               centreOf (layout::tempoReadout.bounds), centreOf (layout::lengthReadout.bounds) })
        EXPECT_EQ (mouse.componentAt (point), &panel()) << point.toString();

    // The score display takes the pointer for its drag; the frame around it is the panel's.
    EXPECT_EQ (mouse.componentAt (centreOf (layout::scoreDisplay.bounds)), panel().findChildWithID ("scoreDisplay"));
    EXPECT_EQ (mouse.componentAt ({ 65, 241 }), &panel());

    // Head lamp A lies over the right end of head key A: the key gets the click.
    EXPECT_EQ (mouse.componentAt ({ 593, 126 }), panel().findChildWithID ("headA"));
    // A slot lamp is transparent too, and the editable readouts take the pointer.
    EXPECT_EQ (mouse.componentAt ({ 386, 820 }), &panel());
    EXPECT_EQ (mouse.componentAt ({ 190, 540 }), panel().findChildWithID ("shift"));
    EXPECT_EQ (mouse.componentAt ({ 1250, 850 }), panel().findChildWithID ("songBar"));
    EXPECT_EQ (mouse.componentAt (centreOf (layout::channelReadouts[1].bounds)), panel().findChildWithID ("channelB"))
        << "a channel readout takes the pointer, not its digits";
}

TEST_F (EditorShellTest, OverlappingKeysGoToTheOneCreatedLater)
{
    // prev (700..746) and next (734..780) overlap by 12; rotate left (395..441) and right (431..477) by 10.
    EXPECT_EQ (mouse.componentAt ({ 740, 43 }), panel().findChildWithID ("next"));
    // 720 lies left of 734, where only prev is, so next wins in the shared strip and nowhere else.
    EXPECT_EQ (mouse.componentAt ({ 720, 43 }), panel().findChildWithID ("prev"));
    // The same pair of probes for rotation: 436 is inside the shared strip 431..441, 410 is left
    // of it.
    EXPECT_EQ (mouse.componentAt ({ 436, 655 }), panel().findChildWithID ("rotR"));
    EXPECT_EQ (mouse.componentAt ({ 410, 655 }), panel().findChildWithID ("rotL"));
}

TEST_F (EditorShellTest, ResizingOnlyScalesThePanelSoEveryPositionHoldsInPanelUnits)
{
    // Taken once, before any resize, so every scale is held against the same panel-unit bounds.
    const auto expected = expectedComponents (panel());

    for (const auto scale : { 0.6, 0.75, 1.0, 1.25, 1.5 })
    {
        resizeTo (scale);
        // Derived from the width the editor really has, so the transform is compared with the
        // actual size and not with the one asked for.
        const auto s = (float) editor->getWidth() / 1360.0f;
        EXPECT_EQ (panel().getBounds(), juce::Rectangle<int> (0, 0, 1360, 920)) << scale;
        const auto t = panel().getTransform();
        EXPECT_FLOAT_EQ (t.mat00, s) << scale;
        EXPECT_FLOAT_EQ (t.mat11, s) << scale;
        // No shear and no offset: these sizes keep the 1360 to 920 ratio, so the panel fills the
        // editor and there is no margin to centre it in.
        EXPECT_EQ (t.mat01, 0.0f);
        EXPECT_EQ (t.mat10, 0.0f);
        EXPECT_EQ (t.mat02, 0.0f);
        EXPECT_EQ (t.mat12, 0.0f);

        for (const auto& [name, bounds] : expected)
        {
            auto* c = panel().findChildWithID (name);
            ASSERT_NE (c, nullptr) << name;
            EXPECT_EQ (c->getBounds(), bounds) << name << " at " << scale;

            // A click at the middle of a control that takes the pointer reaches it at any size.
            bool takesClicks = false, childrenTakeClicks = false;
            c->getInterceptsMouseClicks (takesClicks, childrenTakeClicks);

            // Overlaps don't disturb this check, because the middle of each overlapped key is
            // free. The middle of prev, for instance, is at x = 723, while next starts at 734.
            if (takesClicks)
                EXPECT_EQ (mouse.componentAt (bounds.toFloat().getCentre()), c) << name << " at " << scale;
        }
    }
}

// A host may set any size without asking (Ardour passes its window's size on as it is).
TEST_F (EditorShellTest, AtAnySizeAHostGivesThePanelIsTheLargestThatFitsCentredOnTheSurround)
{
    // The scale is the smaller of width / 1360 and height / 920, held at 1.5 at most and with no
    // lower limit. For 1400 x 1049 these are 1.029 and 1.140, so the width decides; for 4000 x
    // 3000 they are 2.94 and 3.26, so the cap applies.
    const struct
    {
        int width, height;
        double scale;
    } cases[] = {
        { 1600, 1000, 1000.0 / 920.0 }, // wider than the ratio: the height decides
        { 1400, 1049, 1400.0 / 1360.0 }, // taller: the width decides
        { 900, 900, 900.0 / 1360.0 },
        { 1360, 920, 1.0 },
        { 3000, 500, 500.0 / 920.0 }, // lower than the smallest size: smaller than 0.6, and whole
        { 500, 3000, 500.0 / 1360.0 }, // narrower than the smallest size
        { 4000, 3000, 1.5 }, // too large: held at 1.5
    };

    const auto expected = expectedComponents (panel());

    for (const auto& c : cases)
    {
        const auto size = juce::String (c.width) + "x" + juce::String (c.height);
        // A plain setSize bypasses the constrainer, which is how sizes outside its limits and
        // ratio reach the editor.
        editor->setSize (c.width, c.height);
        EXPECT_DOUBLE_EQ (OrvikEditor::panelScaleFor (c.width, c.height), c.scale) << size;

        // The design rectangle carried through the transform gives the area the panel covers in
        // editor coordinates.
        const auto shown = juce::Rectangle<float> (0, 0, 1360, 920).transformedBy (panel().getTransform());
        EXPECT_NEAR (shown.getWidth(), 1360.0 * c.scale, 0.01) << size;
        EXPECT_NEAR (shown.getHeight(), 920.0 * c.scale, 0.01) << size;
        // The tolerance allows for the snap to whole pixels, which moves the centre by up to half
        // a pixel. At 1600 x 1000 the panel is 1478.26 wide, the exact left margin is 60.87, and
        // starting at 61 puts the centre at 800.13.
        EXPECT_NEAR (shown.getCentreX(), c.width * 0.5, 0.51) << size;
        EXPECT_NEAR (shown.getCentreY(), c.height * 0.5, 0.51) << size;
        EXPECT_EQ (shown.getX(), std::round (shown.getX())) << size << ": the panel starts on a whole pixel";

        // Where the panel fits, all of it shows, and every control takes its clicks where it is drawn.
        if (! editor->getLocalBounds().toFloat().expanded (0.01f).contains (shown))
            continue;

        for (const auto& [name, bounds] : expected)
        {
            auto* component = panel().findChildWithID (name);
            ASSERT_NE (component, nullptr) << name;
            bool takesClicks = false, childrenTakeClicks = false;
            component->getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
            if (takesClicks)
                EXPECT_EQ (mouse.componentAt (bounds.toFloat().getCentre()), component) << name << " at " << size;
        }
    }

    // The surround is the editor's own dark background.
    editor->setSize (1600, 1000);
    // At this size the panel spans roughly x = 61 to 1539, so the two pixels sampled lie in the
    // strips to its left and right.
    const auto image = renderComponent (*editor);
    EXPECT_EQ (image.getPixelAt (5, 500), ui::editorBackground);
    EXPECT_EQ (image.getPixelAt (1594, 500), ui::editorBackground);
}

TEST_F (EditorShellTest, WindowKeepsItsAspectRatioBetweenPointSixAndOnePointFiveTimesTheDesignSize)
{
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // The limits are the design size times 0.6 and 1.5: 1360 gives 816 and 2040, 920 gives 552 and
    // 1380.
    EXPECT_EQ (constrainer->getMinimumWidth(), 816);
    EXPECT_EQ (constrainer->getMinimumHeight(), 552);
    EXPECT_EQ (constrainer->getMaximumWidth(), 2040);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1380);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 1360.0 / 920.0);
    EXPECT_TRUE (editor->isResizable());

    struct Case { juce::Rectangle<int> asked; juce::Rectangle<int> given; };
    const Case cases[] = {
        { { 0, 0, 4000, 3000 }, { 0, 0, 2040, 1380 } },
        { { 0, 0, 300, 200 }, { 0, 0, 816, 552 } },
        { { 0, 0, 1360, 920 }, { 0, 0, 1360, 920 } },
    };

    for (const auto& c : cases)
    {
        // Unlike setSize, this goes through the constrainer, so the size asked for is corrected
        // before it is applied.
        editor->setBoundsConstrained (c.asked);
        EXPECT_EQ (editor->getBounds(), c.given) << c.asked.toString();
    }

    // A free drag keeps the ratio.
    editor->setBoundsConstrained ({ 0, 0, 1700, 900 });
    // The size asked for has a ratio of 1.89 and must come out near 1.478. Equality would be too
    // strict, as both sides are whole pixels; one pixel in a height of 900 shifts the ratio by
    // about 0.0016.
    EXPECT_NEAR ((double) editor->getWidth() / editor->getHeight(), 1360.0 / 920.0, 0.01);

    // The corner resizer sits in the bottom right corner, over the panel.
    juce::Component* corner = nullptr;
    // Found by its type, among the editor's own children and not the panel's.
    for (auto* child : editor->getChildren())
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr)
            corner = child;
    ASSERT_NE (corner, nullptr);
    // A higher index is further in front. Behind the panel, the corner would be covered and never
    // get a press.
    EXPECT_GT (editor->getIndexOfChildComponent (corner), editor->getIndexOfChildComponent (&panel()));
    EXPECT_EQ (corner->getBounds().getBottomRight(), editor->getLocalBounds().getBottomRight());
    EXPECT_EQ (editor->getComponentAt (corner->getBounds().getCentre()), corner) << "with no popup open, the corner takes the press";
}

TEST (EditorInitialScaleTest, FitsTheMainDisplayBetweenPointSixAndOne)
{
    using Area = juce::Rectangle<int>;
    // The rule the values below follow: the smaller of (width - 40) / 1360 and (height - 110) /
    // 920, held between 0.6 and 1. Without a display the scale is 1.
    EXPECT_DOUBLE_EQ (OrvikEditor::initialScaleFor (std::nullopt), 1.0);
    EXPECT_DOUBLE_EQ (OrvikEditor::initialScaleFor (Area (0, 0, 1920, 1080)), 1.0);
    EXPECT_DOUBLE_EQ (OrvikEditor::initialScaleFor (Area (0, 0, 3840, 2160)), 1.0);
    // The height decides: 690 / 920 is 0.75, while the width would allow 1240 / 1360, about 0.91.
    EXPECT_DOUBLE_EQ (OrvikEditor::initialScaleFor (Area (0, 0, 1280, 800)), (800.0 - 110.0) / 920.0);
    EXPECT_DOUBLE_EQ (OrvikEditor::initialScaleFor (Area (0, 0, 1100, 1200)), (1100.0 - 40.0) / 1360.0);
    EXPECT_DOUBLE_EQ (OrvikEditor::initialScaleFor (Area (0, 0, 800, 600)), 0.6);
    // Smaller than the space kept free, so both quotients are negative; the lower limit still
    // gives a usable size.
    EXPECT_DOUBLE_EQ (OrvikEditor::initialScaleFor (Area (0, 0, 10, 10)), 0.6);
}

TEST (EditorInitialScaleTest, ARememberedSizeOpensAsItIsWhereItFitsElseAsLargeAsFits)
{
    using Area = juce::Rectangle<int>;
    // A remembered scale may exceed 1, unlike the display rule's. 1.25 stays on 3840 x 2160, where
    // 2.23 would fit; 1.5 on 1920 x 1080 drops to 970 / 920, about 1.05, and not to 1.
    const struct
    {
        std::optional<double> remembered;
        std::optional<Area> display;
        double scale;
    } cases[] = {
        { std::nullopt, Area (0, 0, 1280, 800), (800.0 - 110.0) / 920.0 }, // nothing remembered: the display rule
        { 1.25, std::nullopt, 1.25 },                                     // no display: as remembered
        { 1.25, Area (0, 0, 3840, 2160), 1.25 },
        { 0.6, Area (0, 0, 1920, 1080), 0.6 },
        { 1.5, Area (0, 0, 1920, 1080), (1080.0 - 110.0) / 920.0 }, // too large: the largest that fits
        { 1.0, Area (0, 0, 1280, 800), (800.0 - 110.0) / 920.0 },
        { 1.2, Area (0, 0, 1000, 1200), (1000.0 - 40.0) / 1360.0 },
        { 1.0, Area (0, 0, 800, 600), 0.6 }, // never below 0.6
    };

    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (OrvikEditor::openingScaleFor (c.remembered, c.display), c.scale)
            << c.remembered.value_or (-1) << " on " << (c.display.has_value() ? c.display->toString() : juce::String ("none"));
}

TEST_F (EditorShellTest, OpensAtTheScaleTheMainDisplayAllows)
{
    // Under xvfb-run the screen is 1920 x 1080, which allows the full design size; without any
    // display (ORVIK_EXPECT_NO_DISPLAY, a separate test run) the editor opens at 1360 x 920 too.
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();

    // Only the presence of the variable counts, not its value. It makes sure that the run meant to
    // have no display really has none.
    if (std::getenv ("ORVIK_EXPECT_NO_DISPLAY") != nullptr)
        ASSERT_EQ (display, nullptr);

    const auto scale = OrvikEditor::initialScaleFor (display != nullptr ? std::optional (display->userArea) : std::nullopt);
    EXPECT_EQ (editor->getWidth(), juce::roundToInt (1360 * scale));
    EXPECT_EQ (editor->getHeight(), juce::roundToInt (920 * scale));

    // 1400 x 1030 is the smallest area that allows scale 1: 1360 + 40 by 920 + 110. On a smaller
    // display only the two size checks above apply.
    if (display == nullptr || (display->userArea.getWidth() >= 1400 && display->userArea.getHeight() >= 1030))
        EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1360, 920));
}

TEST_F (EditorShellTest, ArtIsRenderedOnceAtDoubleResolutionAndThePanelIsOpaque)
{
    // Twice the design size of 1360 x 920, which is more than the largest scale of 1.5 needs on a
    // display with one pixel per unit.
    EXPECT_EQ (panel().getArtImage().getWidth(), 2720);
    EXPECT_EQ (panel().getArtImage().getHeight(), 1840);
    // JUCE paints nothing behind an opaque component, so the panel has to fill its whole area
    // itself.
    EXPECT_TRUE (panel().isOpaque());

    // Painting at any size never renders the art again.
    const auto* pixels = juce::Image::BitmapData (panel().getArtImage(), juce::Image::BitmapData::readOnly).data;
    for (const auto scale : { 0.6, 1.5 })
    {
        resizeTo (scale);
        // A snapshot paints the editor at once, without waiting for the message loop, so any new
        // rendering would have happened before the comparison.
        editor->createComponentSnapshot (editor->getLocalBounds());
    }
    // Compares addresses, not contents: art rendered into a new image would have its pixels
    // elsewhere, even if they looked identical.
    EXPECT_EQ (juce::Image::BitmapData (panel().getArtImage(), juce::Image::BitmapData::readOnly).data, pixels);
}
} // namespace
} // namespace ov::test

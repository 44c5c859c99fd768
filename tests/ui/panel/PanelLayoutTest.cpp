/*
 * Checks the panel's layout tables and the functions that derive bounds, labels and help keys from
 * them, as plain data with no editor built. Some tests compare derived values with fixed panel
 * coordinates, others hold the tables against the parameters of a real processor, and the rest
 * check rules that span several tables, such as unique names and staying on the panel. Tests that
 * need parameters build their own processor, so they share no state and can run in any order.
 */
#include "ui/panel/PanelLayout.h"

#include "plugin/OrvikProcessor.h"

#include <gtest/gtest.h>

#include <set>

namespace ov::test
{
namespace
{
namespace layout = ui::layout;

// Finds a table row by the text of its name, not by its pointer. An unknown name throws, which
// fails the calling test instead of handing back a row that does not exist.
const layout::WidgetRow& row (const char* name)
{
    for (const auto& r : layout::panelWidgets)
        if (juce::String (r.name) == name)
            return r;

    throw std::runtime_error ("no row");
}

TEST (PanelLayoutTest, WidgetBoundsFollowFromKindAndCentre)
{
    struct Case { const char* name; juce::Rectangle<int> bounds; };
    const Case cases[] = {
        { "speed1", { 557, 197, 50, 50 } },  // small selector: face 46
        { "chance4", { 1145, 303, 50, 50 } }, // small knob: face 46
        { "edit", { 406, 506, 60, 60 } },    // large selector: face 56
        { "swing", { 1224, 456, 64, 64 } },  // medium knob: face 60
        { "shiftAt", { 96, 612, 56, 56 } },  // lever
        { "songEnd", { 164, 824, 56, 56 } },
    };

    // Knob and selector bounds are the face plus 2 units on each side, placed round the centre:
    // speed1 has a face of 46, so it is 50 wide, and centre x 582 gives a left edge of 582 - 25 =
    // 557.
    for (const auto& c : cases)
        EXPECT_EQ (layout::widgetBounds (row (c.name)), c.bounds) << c.name;
}

TEST (PanelLayoutTest, HeadWidgetsCarryTheHeadInTheirLabelButNotInTheirHelpKey)
{
    EXPECT_EQ (layout::widgetLabel (row ("speed1")), "HEAD A SPEED");
    EXPECT_EQ (layout::widgetLabel (row ("vel4")), "HEAD D VELOCITY");
    EXPECT_EQ (layout::widgetLabel (row ("oct3")), "HEAD C OCTAVE");
    EXPECT_EQ (layout::widgetLabel (row ("shiftAt")), "CHANGE ON");
    EXPECT_EQ (layout::widgetLabel (row ("edit")), "EDIT");

    // The trailing head number is dropped, so the heads share one help entry; a name without one,
    // such as songEnd, stays whole.
    EXPECT_EQ (layout::widgetHelpKey (row ("speed2")), "speed");
    EXPECT_EQ (layout::widgetHelpKey (row ("chance3")), "chance");
    EXPECT_EQ (layout::widgetHelpKey (row ("songEnd")), "songEnd");
}

TEST (PanelLayoutTest, EveryParameterRowNamesARealParameterAndTheOnlyUnboundRowIsEdit)
{
    OrvikProcessor processor;

    for (const auto& r : layout::panelWidgets)
    {
        if (juce::String (r.parameterId).isEmpty())
            EXPECT_STREQ (r.name, "edit");
        else
            EXPECT_NE (processor.findParameter (r.parameterId), nullptr) << r.name;
    }

    for (const auto& w : layout::choiceWindows)
        EXPECT_NE (processor.findParameter (w.parameterId), nullptr) << w.name;
}

TEST (PanelLayoutTest, SelectorScalesHaveOnePrintedNamePerParameterChoice)
{
    OrvikProcessor processor;

    for (const auto& r : layout::panelWidgets)
    {
        // EDIT has no parameter to count against, so it is checked on its own after the loop,
        // against the number of layers.
        if (juce::String (r.parameterId).isEmpty() || layout::isSelector (r.kind) == false)
            continue;

        EXPECT_EQ (layout::widgetChoices (r).size(), processor.findParameter (r.parameterId)->getNumSteps())
            << r.name;
    }

    EXPECT_EQ (layout::widgetChoices (row ("edit")).size(), ov::numLayers);
}

TEST (PanelLayoutTest, LampIsASquareOfHalfItsImageCentredOnItsPoint)
{
    const auto lamp = layout::headLamps[1];
    // Half of 57 comes out as 29, an odd side that leaves 14 units on both sides of the point. An
    // image of size 0 still gives a 1 by 1 square, not an empty one.
    EXPECT_EQ (layout::lampBounds (lamp, 57), juce::Rectangle<int> (798 - 14, 126 - 14, 29, 29));
    EXPECT_EQ (layout::lampBounds (lamp, 0), juce::Rectangle<int> (798, 126, 1, 1));
    EXPECT_EQ (layout::lampBounds (layout::slotLamp (7), 57).getCentre(), juce::Point<int> (386 + 7 * 114, 820));
}

TEST (PanelLayoutTest, SongSlotsRepeatEvery114Units)
{
    for (int slot = 0; slot < numSongSlots; ++slot)
    {
        // slot counts from 0: slot 7 has its shift readout at 286 + 798 = 1084. Shifts can be
        // negative and so carry a sign; bar counts do not.
        EXPECT_EQ (layout::songShiftReadout (slot).bounds.toRectangle(), juce::Rectangle<int> (286 + 114 * slot, 836, 60, 34));
        EXPECT_EQ (layout::songBarsReadout (slot).bounds.toRectangle(), juce::Rectangle<int> (352 + 114 * slot, 836, 42, 34));
        EXPECT_TRUE (layout::songShiftReadout (slot).isSigned);
        EXPECT_FALSE (layout::songBarsReadout (slot).isSigned);
    }
}

TEST (PanelLayoutTest, HeadKeysAreTheirCapsGrownByEight)
{
    // expanded adds 8 on all four sides, so the 46 by 28 cap gives a 62 by 44 key; head B's starts
    // at x 542 + 196 - 8 = 730.
    for (int head = 0; head < numHeads; ++head)
        EXPECT_EQ (layout::headKeys[(size_t) head].bounds.toRectangle(),
                   juce::Rectangle<int> (542 + 196 * head, 112, 46, 28).expanded (8));
}

// Each head's channel readout sits in its column between the two rows of knobs, clear of every control and
// of the printed scales around them (a knob's ticks reach 9.5 units beyond its scale radius, a selector's
// legends 12 beyond and a line of text further), inside the HEADS frame.
TEST (PanelLayoutTest, ChannelReadoutsSitInTheirHeadColumnsClearOfEverything)
{
    OrvikProcessor processor;
    const auto heads = layout::sectionFrames[1];
    // The frame is picked by position, so its caption is asserted first; after a reorder the
    // containment check would otherwise use another section.
    ASSERT_STREQ (heads.caption, "HEADS");

    for (int head = 0; head < numHeads; ++head)
    {
        const auto& r = layout::channelReadouts[(size_t) head];
        const auto bounds = r.bounds.toRectangle();
        EXPECT_EQ (bounds, juce::Rectangle<int> (609 + 196 * head, 268, 36, 24)) << r.name;
        EXPECT_EQ (juce::String (r.parameterId), headParamId (head, paramIds::headChannel));
        EXPECT_NE (processor.findParameter (r.parameterId), nullptr) << r.name;
        EXPECT_EQ (juce::String (r.label), "HEAD " + headLetter (head) + " CHANNEL");
        EXPECT_STREQ (r.caption, "CH");
        EXPECT_EQ (r.digits, 2);
        EXPECT_TRUE (heads.bounds.toRectangle().contains (bounds)) << r.name;

        // With its caption under it (4 units below, 12 high).
        const auto withCaption = bounds.withHeight (bounds.getHeight() + 16);
        for (const auto& w : layout::panelWidgets)
        {
            if (! layout::isKnobOrSelector (w.kind))
                continue;
            const auto reach = layout::scaleRadius (w.kind) + (layout::isSelector (w.kind) ? 12.0f : 9.5f);
            const juce::Point<float> centre ((float) w.cx, (float) w.cy);
            // getConstrainedPoint gives the point of the rectangle nearest the widget's centre,
            // and its distance must exceed the reach of the printed scale. A centre inside the
            // rectangle gives distance 0 and fails.
            EXPECT_GT (withCaption.toFloat().getConstrainedPoint (centre).getDistanceFrom (centre), reach) << r.name << " and " << w.name;
        }

        for (const auto& w : layout::choiceWindows)
            EXPECT_FALSE (withCaption.intersects (w.bounds.toRectangle())) << r.name << " and " << w.name;
        for (const auto& k : layout::headKeys)
            EXPECT_FALSE (withCaption.intersects (k.bounds.toRectangle())) << r.name << " and " << k.name;
    }
}

TEST (PanelLayoutTest, NeighbouringKeysOverlapAsDesigned)
{
    const auto key = [] (int i) { return layout::keys[(size_t) i].bounds.toRectangle(); };
    EXPECT_EQ (key (layout::prevKey).getIntersection (key (layout::nextKey)).getWidth(), 12);
    EXPECT_EQ (key (layout::rotateLeftKey).getIntersection (key (layout::rotateRightKey)).getWidth(), 10);
}

TEST (PanelLayoutTest, EveryComponentNameIsUnique)
{
    std::set<juce::String> names;
    int rows = 0;
    // The set drops a repeated name while rows counts it anyway, so one duplicate leaves the set
    // one short of rows.
    auto add = [&] (const char* name) { names.insert (name); ++rows; };

    for (const auto& r : layout::panelWidgets) add (r.name);
    for (const auto& r : layout::keys) add (r.name);
    for (const auto& r : layout::headKeys) add (r.name);
    for (const auto& r : layout::headLamps) add (r.name);
    for (const auto& r : layout::choiceWindows) add (r.name);
    for (const auto& r : layout::channelReadouts) add (r.name);

    for (int slot = 0; slot < numSongSlots; ++slot)
    {
        add (layout::songShiftReadout (slot).name);
        add (layout::songBarsReadout (slot).name);
        add (layout::slotLamp (slot).name);
    }

    // These stand alone outside the tables, so a new one has to be added here by hand to be
    // covered.
    for (const auto* r : { &layout::programReadout, &layout::tempoReadout, &layout::lengthReadout,
                           &layout::shiftReadout, &layout::songBarReadout })
        add (r->name);

    for (const auto* r : { &layout::scoreDisplay, &layout::stepBank, &layout::tape, &layout::helpPanel })
        add (r->name);

    EXPECT_EQ ((int) names.size(), rows);
}

TEST (PanelLayoutTest, EverythingLiesOnThePanel)
{
    const juce::Rectangle<int> panel (0, 0, layout::panelWidth, layout::panelHeight);

    // Widget rows hold a kind and a centre rather than a rectangle, so the derived bounds are what
    // must fit.
    for (const auto& r : layout::panelWidgets)
        EXPECT_TRUE (panel.contains (layout::widgetBounds (r))) << r.name;

    for (const auto& f : layout::sectionFrames)
        EXPECT_TRUE (panel.contains (f.bounds.toRectangle())) << f.caption;

    for (const auto* r : { &layout::scoreDisplay, &layout::stepBank, &layout::tape, &layout::helpPanel })
        EXPECT_TRUE (panel.contains (r->bounds.toRectangle())) << r->name;

    for (const auto& r : layout::channelReadouts)
        EXPECT_TRUE (panel.contains (r.bounds.toRectangle())) << r.name;
}
} // namespace
} // namespace ov::test

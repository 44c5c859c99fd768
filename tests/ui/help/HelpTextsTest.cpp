// The help texts as data: every help key on the panel has its text, the special keys are covered,
// and a sample of the texts reads exactly as written.
#include "ui/help/HelpTexts.h"
#include "ui/panel/PanelLayout.h"

#include <gtest/gtest.h>

#include <set>

namespace ov::test
{
namespace
{
namespace layout = ui::layout;
namespace help = ui::help;

/** Every help key a component on the panel carries, read from the layout tables. */
std::set<juce::String> keysOnThePanel()
{
    // A set, so a help key carried by several rows, say one knob repeated for each head, counts
    // once and the result can be compared directly with the keys that have a text.
    std::set<juce::String> keys;

    // The key comes from widgetHelpKey rather than from a field of the row, so this collects what
    // that function answers for each widget.
    for (const auto& row : layout::panelWidgets)
        keys.insert (layout::widgetHelpKey (row));

    // For these rows the name doubles as the help key.
    for (const auto& row : layout::keys)
        keys.insert (row.name);

    for (const auto& row : layout::choiceWindows)
        keys.insert (row.help);

    // A readout with an empty help field is passed over. Inserting it would put the empty string
    // among the expected keys and demand a text for it.
    for (const auto* row : { &layout::programReadout, &layout::tempoReadout, &layout::lengthReadout,
                             &layout::shiftReadout, &layout::songBarReadout })
        if (juce::String (row->help).isNotEmpty())
            keys.insert (row->help);

    for (const auto& row : layout::channelReadouts)
        keys.insert (row.help);

    // Slot 0 speaks for its row of readouts; the keys of the other slots are not read here.
    keys.insert (layout::songShiftReadout (0).help);
    keys.insert (layout::songBarsReadout (0).help);
    keys.insert (layout::headKeyHelp);
    keys.insert (layout::tape.help);
    return keys;
}

/** The keys the lookup gives regions that have no help key of their own. */
const std::set<juce::String> regionKeys { "keysRow", "matrix", "sliders", "layer1", "layer2", "layer3",
                                          "layer4", "layer5", "scope", "tempo" };

TEST (HelpTextsTest, ThereIsOneBodyForEveryKeyThePanelOrTheLookupCanGiveAndNoOther)
{
    auto expected = keysOnThePanel();
    // Inserting a region key that a panel row has already given changes nothing, so the two
    // sources may overlap.
    expected.insert (regionKeys.begin(), regionKeys.end());

    std::set<juce::String> written;
    for (const auto& [key, body] : help::bodies())
    {
        written.insert (key);
        EXPECT_TRUE (body.isNotEmpty()) << key;
    }

    // The comparison below still holds when a control and its text are removed together, or added
    // together; the fixed count makes such a change show up.
    EXPECT_EQ (help::bodies().size(), 44u);
    // Equality works in both directions: a key without a text fails, and so does a text that no
    // key leads to.
    EXPECT_EQ (written, expected);
}

TEST (HelpTextsTest, TitlesAreGivenOnlyForControlsWithoutALabel)
{
    EXPECT_EQ (help::titles().size(), 14u);

    // A title entry for one of these rows would be a second name beside the label the control
    // already has, so the count must be zero.
    for (const auto& row : layout::panelWidgets)
        EXPECT_EQ (help::titles().count (layout::widgetHelpKey (row)), 0u) << row.name;

    for (const auto& row : layout::choiceWindows)
        EXPECT_EQ (help::titles().count (row.help), 0u) << row.name;

    for (const auto& row : layout::channelReadouts)
        EXPECT_EQ (help::titles().count (row.help), 0u) << row.name;

    // A misspelt key in the titles would have no body under it and fails here.
    for (const auto& [key, title] : help::titles())
        EXPECT_EQ (help::bodies().count (key), 1u) << key;
}

TEST (HelpTextsTest, LookupIsExactAndCaseSensitive)
{
    EXPECT_EQ (help::bodyFor ("prev"), "Previous factory program.");
    // An unknown key gives an empty string, whether it differs by one capital, by a trailing
    // space, or is empty itself.
    EXPECT_EQ (help::bodyFor ("Prev"), "");
    EXPECT_EQ (help::bodyFor ("prev "), "");
    EXPECT_EQ (help::bodyFor (""), "");

    EXPECT_EQ (help::titleFor ("prev"), "PROGRAM <");
    EXPECT_EQ (help::titleFor ("scope"), "SCOPE");       // no title of its own: the key in capitals
    // Capitals alone would turn this key into SONGSHIFT, so it needs a title entry.
    EXPECT_EQ (help::titleFor ("songShift"), "SONG SLOT SHIFT");
    EXPECT_EQ (help::titleFor ("rate"), "RATE");
    EXPECT_EQ (help::titleFor (""), "");
}

TEST (HelpTextsTest, SampleTextsReadExactlyAsWritten)
{
    struct Case { const char* key; const char* body; };
    const Case cases[] {
        { "speed", "How fast this head moves through the score: 1 = one step per RATE, 2 = twice as fast, 1/2 = "
                   "half. Mixed speeds make the pattern evolve." },
        { "keys", "When on, playing a note into Orvik shifts the sequence. The key's root at C3 = no shift; each "
                  "scale note above or below moves it one step. Latched." },
        { "clear", "Resets the layer shown at EDIT: velocity and chance to 100%, gate to x1, ratchet to 1, octave "
                   "to 0. On NOTE: every step on the root." },
        { "songShift", "This slot's shift, in scale steps. Drag up / down or scroll; double-click = 0." },
        { "songBars", "How many bars this slot plays, 1-16. 0 = the slot is skipped. Drag up / down or scroll." },
        { "layer3", "GATE: each step's note length against the GATE knob, from very short to twice as long (x1 = "
                    "as the knob)." },
        { "tempo", "Host tempo. Orvik plays only while the host transport runs." },
        { "channel", "The MIDI channel this head plays on, 1-16. Put heads on different channels to play different synths. "
                     "Drag or scroll; double-click = 1." },
    };

    for (const auto& c : cases)
        EXPECT_EQ (help::bodyFor (c.key), c.body) << c.key;

    // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ (help::defaultBody,
                  "Point at any control to see what it does. Drag knobs up and down; double-click to reset. "
                  "Ctrl+Z undoes an edit, Ctrl+Shift+Z redoes it.");
    EXPECT_EQ (help::titleFor ("head"), "HEAD ON / OFF");
    EXPECT_EQ (help::titleFor ("shiftDown"), "SHIFT DOWN");
}
} // namespace
} // namespace ov::test

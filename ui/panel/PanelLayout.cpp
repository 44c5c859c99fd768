/*
 * Supplies the panel's positions, captions and parameter IDs as constant tables, and works out
 * bounds, labels and choices from their rows. What repeats per head is written once for head A and
 * stamped into each head's column by a sideways shift, while one string store holds the texts
 * composed on the way and the rows merely point into it. The tables are built during static
 * initialisation in the order they are written, so a template must stand above the table stamped
 * from it. Song slots have no table: their rows are computed on request from a clamped slot
 * number.
 */
#include "ui/panel/PanelLayout.h"

#include <deque>
#include <string>

namespace ov::ui::layout
{
namespace
{
constexpr const char* speedChoices = "1/4|1/3|1/2|1|2|3|4";
constexpr const char* octaveChoices = "-2|-1|0|+1|+2";
constexpr const char* onOff = "ON|OFF";

// A lever gets no knobMargin, so its face and its bounds are the same 56 unit square in faceSide
// and widgetBounds.
constexpr int leverSide = 56;
constexpr int knobMargin = 4;
// A slot's lamp, shift readout and bars readout all move by this. It spans the two readouts and
// their gaps, 60 + 6 + 42 + 6: slot 0 ends at x 394 and slot 1 begins at 400.
constexpr int songSlotPitch = 114;

// Head A's key (its cap (542, 112, 46, 28) grown by 8 on every side) and lamp centre.
constexpr Box headKeyA { 534, 104, 62, 44 };
constexpr struct
{
    int x, y;
} headLampA { 602, 126 };

// One head's column of widgets: the part of its name before the head's number, kind, centre in head A's
// column, parameter suffix, label, choices, arc. Every head's column is this one moved right.
struct HeadWidget
{
    const char* part;
    WidgetKind kind;
    int cx, cy;
    const char* suffix;
    const char* label;
    const char* choices;
    int arc;
};

// These entries, repeated for each head, come first in panelWidgets, and the size of otherWidgets
// is derived from their number. Adding one here therefore means raising numWidgets by numHeads as
// well.
const std::array<HeadWidget, 4> headColumnWidgets { {
    { "speed", smallSelector, 582, 222, paramIds::headSpeed, "SPEED", speedChoices, 240 },
    { "oct", smallSelector, 672, 222, paramIds::headOct, "OCTAVE", octaveChoices, 180 },
    { "chance", smallKnob, 582, 328, paramIds::headChance, "CHANCE", "", 300 },
    { "vel", smallKnob, 672, 328, paramIds::headVel, "VELOCITY", "", 300 },
} };

// name, kind, centre, parameter, label, choices, arc
const std::array<WidgetRow, numWidgets - numHeads * headColumnWidgets.size()> otherWidgets { {
    { "shiftAt", twoWayToggle, 124, 640, "shiftAt", "CHANGE ON", "BAR|STEP", 0 },
    { "keys", twoWayToggle, 254, 640, "keys", "KEYS", onOff, 0 },
    { "edit", largeSelector, 436, 536, "", "EDIT", "NOTE|VELO|CHANCE|GATE|RATCHET|OCTAVE", 300 },
    { "rate", largeSelector, 1130, 488, "rate", "RATE", "1/4|1/8|1/8T|1/16|1/16T|1/32", 280 },
    { "swing", mediumKnob, 1256, 488, "swing", "SWING", "", 300 },
    { "gate", mediumKnob, 1130, 616, "gate", "GATE", "", 300 },
    { "glide", mediumKnob, 1256, 616, "glide", "GLIDE", "", 300 },
    { "steps", smallKnob, 1256, 728, "steps", "LENGTH", "", 300 },
    { "song", twoWayToggle, 92, 852, "song", "SONG", onOff, 0 },
    { "songEnd", twoWayToggle, 192, 852, "songEnd", "AT END", "HOLD|LOOP", 0 },
} };

// Where head `head`'s copy of something in head A's column lies: moved right by whole column pitches.
int inHeadColumn (int xInColumnA, int head) noexcept
{
    // Heads count from 0, so head A stays where it is and head C's SPEED selector lands at 582 +
    // 196 * 2 = 974.
    return xInColumnA + headColumnPitch * head;
}

Box inHeadColumn (Box boxInColumnA, int head) noexcept
{
    return { inHeadColumn (boxInColumnA.x, head), boxInColumnA.y, boxInColumnA.w, boxInColumnA.h };
}

// Keeps the text of a stamped row (its name, ID or label) for the program's lifetime. Used only while
// this file's tables are made, before anything else runs.
const char* keep (std::string text)
{
    // Short strings may store their characters inside the string object itself, so a container
    // that relocated its elements would leave the pointers already handed out dangling.
    static std::deque<std::string> texts; // a deque never moves what it holds
    texts.push_back (std::move (text));
    return texts.back().c_str();
}

// Lays out the rows head by head, then the shared widgets: head A takes rows 0 to 3, head B 4 to
// 7, and "shiftAt" follows at 16. The index i runs through both loops, so their combined length
// has to equal numWidgets.
std::array<WidgetRow, numWidgets> stampWidgets()
{
    std::array<WidgetRow, numWidgets> rows {};
    size_t i = 0;

    // Names carry a digit counted from 1: for head 1 the first entry becomes "speed2" at x 778.
    // The name and ID are temporaries that end with the statement, hence keep; label and choices
    // point at literals and need no copy.
    for (int head = 0; head < numHeads; ++head)
        for (const auto& w : headColumnWidgets)
            rows[i++] = { keep (w.part + std::to_string (head + 1)), w.kind, inHeadColumn (w.cx, head), w.cy,
                          keep (headParamId (head, w.suffix).toStdString()), w.label, w.choices, w.arc };

    for (const auto& row : otherWidgets)
        rows[i++] = row;

    return rows;
}

// Stamps the on/off keys, which are named by letter, not by digit: head 1 gives "headB", labelled
// "B", with its bounds starting at x 534 + 196 = 730.
std::array<KeyRow, numHeads> stampHeadKeys()
{
    std::array<KeyRow, numHeads> rows {};
    for (int head = 0; head < numHeads; ++head)
    {
        const auto letter = headLetter (head).toStdString();
        rows[(size_t) head] = { keep ("head" + letter), "key_head", keep (letter), KeyGlyph::none, 13.0f,
                                inHeadColumn (headKeyA, head) };
    }
    return rows;
}

std::array<LampRow, numHeads> stampHeadLamps()
{
    std::array<LampRow, numHeads> rows {};
    for (int head = 0; head < numHeads; ++head)
    {
        // The component name takes the capital letter and the image name the lower-case one:
        // "lampB" shows "lamp_b".
        const auto letter = headLetter (head);
        rows[(size_t) head] = { keep ("lamp" + letter.toStdString()), keep ("lamp_" + letter.toLowerCase().toStdString()),
                                inHeadColumn (headLampA.x, head), headLampA.y };
    }
    return rows;
}
} // namespace

const std::array<WidgetRow, numWidgets> panelWidgets = stampWidgets();

bool isKnobOrSelector (WidgetKind kind) noexcept
{
    // Relies on the numeric order of WidgetKind: the knobs and selectors must stay contiguous from
    // mediumKnob to smallSelector, with the toggles outside that range.
    return kind >= mediumKnob && kind <= smallSelector;
}

bool isSelector (WidgetKind kind) noexcept
{
    return kind == largeSelector || kind == smallSelector;
}

int faceSide (WidgetKind kind) noexcept
{
    switch (kind)
    {
        case mediumKnob: return 60;
        case smallKnob: return 46;
        case largeSelector: return 56;
        case smallSelector: return 46;
        case twoWayToggle:
        case threeWayToggle: return leverSide;
    }
    // Reached only by a value that is none of the enumerators; it is then measured as a lever.
    return leverSide;
}

// For knobs and selectors this is half of faceSide, so the printed scale starts at the edge of the
// face. Change the two functions together. Toggles have no round scale and give 0.
float scaleRadius (WidgetKind kind) noexcept
{
    switch (kind)
    {
        case mediumKnob: return 30.0f;
        case smallKnob: return 23.0f;
        case largeSelector: return 28.0f;
        case smallSelector: return 23.0f;
        case twoWayToggle:
        case threeWayToggle: return 0.0f;
    }
    return 0.0f;
}

juce::Rectangle<int> widgetBounds (const WidgetRow& row) noexcept
{
    if (! isKnobOrSelector (row.kind))
        return { row.cx - leverSide / 2, row.cy - leverSide / 2, leverSide, leverSide };

    // The margin adds 2 units on each side of the face: a small selector at (582, 222) has side 50
    // and starts at (557, 197).
    const auto side = faceSide (row.kind) + knobMargin;
    return { row.cx - side / 2, row.cy - side / 2, side, side };
}

juce::String widgetLabel (const WidgetRow& row)
{
    const juce::String id (row.parameterId);

    // The leading "h" alone marks a head's parameter. Any other parameter in panelWidgets must not
    // have an ID that starts with it, or its second character would be read as a head number.
    if (id.startsWith ("h") && id.length() > 1)
    {
        // The digit in the ID counts from 1 and headLetter from 0, so "h2_speed" gives '2' - '1' =
        // 1.
        const auto head = (int) id[1] - '1';
        return "HEAD " + headLetter (head) + " " + row.label;
    }

    return row.label;
}

juce::String widgetHelpKey (const WidgetRow& row)
{
    // Strips every trailing 1, 2, 3 or 4, not just one digit, so a shared widget's name must not
    // end in one of these if its help key is to match its name.
    return juce::String (row.name).trimCharactersAtEnd ("1234");
}

juce::StringArray widgetChoices (const WidgetRow& row)
{
    // Splits at each bar and keeps the order, so "HOLD|LOOP" gives HOLD, then LOOP. No quote
    // characters are set.
    return juce::StringArray::fromTokens (row.choices, "|", "");
}

//==============================================================================
// name (= help key), image, label, glyph, glyph size, bounds
const std::array<KeyRow, numKeys> keys { {
    { "prev", "key_sq", "<", KeyGlyph::none, 11.0f, { 700, 20, 46, 46 } },
    { "next", "key_sq", ">", KeyGlyph::none, 11.0f, { 734, 20, 46, 46 } },
    { "save", "key_save", "SAVE", KeyGlyph::none, 8.0f, { 776, 20, 62, 46 } },
    { "dice", "key_dice", "DICE", KeyGlyph::none, 9.5f, { 360, 700, 78, 46 } },
    { "clear", "key_clear", "CLEAR", KeyGlyph::none, 9.0f, { 434, 700, 78, 46 } },
    { "rotL", "key_sq", "", KeyGlyph::left, 12.0f, { 395, 632, 46, 46 } },
    { "rotR", "key_sq", "", KeyGlyph::right, 12.0f, { 431, 632, 46, 46 } },
    { "shiftDown", "key_shift", "", KeyGlyph::down, 17.0f, { 68, 516, 70, 56 } },
    { "shiftUp", "key_shift", "", KeyGlyph::up, 17.0f, { 250, 516, 70, 56 } },
} };

const std::array<KeyRow, numHeads> headKeys = stampHeadKeys();

//==============================================================================
const std::array<LampRow, numHeads> headLamps = stampHeadLamps();

LampRow slotLamp (int slot)
{
    // The row returned below holds only a pointer to its name, so the names are literals, which
    // outlive the call.
    static const std::array<const char*, numSongSlots> names { "slotLamp1", "slotLamp2", "slotLamp3", "slotLamp4",
                                                              "slotLamp5", "slotLamp6", "slotLamp7", "slotLamp8" };
    // A slot out of range gets the nearest slot's row instead of reading outside the names.
    slot = juce::jlimit (0, numSongSlots - 1, slot);
    return { names[(size_t) slot], slotLampImage, 386 + songSlotPitch * slot, 820 };
}

juce::Rectangle<int> lampBounds (const LampRow& row, int litImageWidth) noexcept
{
    // Whole-number division: an image 60 wide gives side 31, placed 15 left of and above the
    // centre point.
    const auto side = litImageWidth / 2 + 1;
    return { row.cx - side / 2, row.cy - side / 2, side, side };
}

//==============================================================================
// name, digits, signed, bounds, help key, takes the pointer
const ReadoutRow programReadout { "program", 2, false, { 436, 26, 50, 34 }, "", false };
const ReadoutRow tempoReadout { "tempo", 3, false, { 1158, 26, 70, 34 }, "", false };
const ReadoutRow lengthReadout { "length", 2, false, { 1104, 714, 48, 30 }, "", false };
const ReadoutRow shiftReadout { "shift", 3, true, { 142, 518, 104, 50 }, "shift", true };
const ReadoutRow songBarReadout { "songBar", 3, false, { 1224, 836, 64, 34 }, "songPos", true };

ReadoutRow songShiftReadout (int slot)
{
    static const std::array<const char*, numSongSlots> names { "songShift1", "songShift2", "songShift3", "songShift4",
                                                              "songShift5", "songShift6", "songShift7", "songShift8" };
    slot = juce::jlimit (0, numSongSlots - 1, slot);
    // The last slot's readout starts at x 286 + 114 * 7 = 1084.
    return { names[(size_t) slot], 3, true, { 286 + songSlotPitch * slot, 836, 60, 34 }, "songShift", true };
}

ReadoutRow songBarsReadout (int slot)
{
    static const std::array<const char*, numSongSlots> names { "songBars1", "songBars2", "songBars3", "songBars4",
                                                              "songBars5", "songBars6", "songBars7", "songBars8" };
    slot = juce::jlimit (0, numSongSlots - 1, slot);
    // Starts 66 to the right of the same slot's shift readout: its width of 60 and a gap of 6.
    return { names[(size_t) slot], 2, false, { 352 + songSlotPitch * slot, 836, 42, 34 }, "songBars", true };
}

//==============================================================================
namespace
{
// Head A's channel readout, centred between its knob columns, below the SPEED and OCTAVE captions.
constexpr Box channelReadoutA { 609, 268, 36, 24 };

std::array<ParamReadoutRow, numHeads> stampChannelReadouts()
{
    std::array<ParamReadoutRow, numHeads> rows {};
    for (int head = 0; head < numHeads; ++head)
    {
        const auto letter = headLetter (head).toStdString();
        // Three texts are composed per head and each must be kept, since the row stores bare
        // pointers. Head 1 gives "channelB" and "HEAD B CHANNEL", with the window at x 609 + 196 =
        // 805.
        rows[(size_t) head] = { keep ("channel" + letter), keep (headParamId (head, paramIds::headChannel).toStdString()),
                                keep ("HEAD " + letter + " CHANNEL"), "CH", 2, inHeadColumn (channelReadoutA, head), "channel" };
    }
    return rows;
}
} // namespace

const std::array<ParamReadoutRow, numHeads> channelReadouts = stampChannelReadouts();

//==============================================================================
namespace
{
// name, label, parameter, bounds, help key; then the DIRECTION window of each head, stamped from head A's.
const std::array<ChoiceWindowRow, directionAWindow> pitchWindows { {
    { "root", "KEY", "root", { 66, 436, 54, 22 }, "key" },
    { "scale", "SCALE", "scale", { 128, 436, 124, 22 }, "scale" },
    { "register", "REGISTER", "register", { 260, 436, 70, 22 }, "register" },
} };
constexpr Box directionWindowA { 628, 115, 88, 22 };

// The row order must match ChoiceWindowIndex: the three pitch windows first, then one DIRECTION
// window per head from directionAWindow on, so head C's is row 3 + 2 = 5. Together they have to
// fill numChoiceWindows exactly.
std::array<ChoiceWindowRow, numChoiceWindows> stampChoiceWindows()
{
    std::array<ChoiceWindowRow, numChoiceWindows> rows {};
    size_t i = 0;
    for (const auto& row : pitchWindows)
        rows[i++] = row;

    for (int head = 0; head < numHeads; ++head)
    {
        const auto letter = headLetter (head).toStdString();
        rows[i++] = { keep ("dir" + letter), keep ("HEAD " + letter + " DIRECTION"),
                      keep (headParamId (head, paramIds::headDir).toStdString()),
                      inHeadColumn (directionWindowA, head), "dir" };
    }
    return rows;
}
} // namespace

const std::array<ChoiceWindowRow, numChoiceWindows> choiceWindows = stampChoiceWindows();

//==============================================================================
const ComponentRow scoreDisplay { "scoreDisplay", { 78, 126, 410, 230 }, "" };
const ComponentRow stepBank { "stepBank", stepBankBounds, "" };
const ComponentRow tape { "tape", { 498, 29, 200, 28 }, "tape" };
const ComponentRow helpPanel { "helpPanel", { 846, 10, 298, 60 }, "" };

//==============================================================================
const std::array<SectionFrame, numSectionFrames> sectionFrames { {
    { "SCORE", { 48, 86, 470, 300 } },
    { "HEADS", { 528, 86, 784, 300 } },
    { "PITCH", { 48, 398, 300, 388 } },
    { "STEPS", { 358, 398, 694, 388 } },
    { "TIME", { 1062, 398, 250, 388 } },
    { "SONG", { 48, 798, 1264, 110 } },
} };
} // namespace ov::ui::layout

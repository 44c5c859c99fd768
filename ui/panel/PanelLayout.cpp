#include "ui/panel/PanelLayout.h"

namespace ov::ui::layout
{
namespace
{
constexpr const char* speedChoices = "1/4|1/3|1/2|1|2|3|4";
constexpr const char* octaveChoices = "-2|-1|0|+1|+2";
constexpr const char* onOff = "ON|OFF";

constexpr int leverSide = 56;
constexpr int knobMargin = 4;
constexpr int songSlotPitch = 114;
} // namespace

// name, kind, centre, parameter, label, choices, arc
const std::array<WidgetRow, numWidgets> panelWidgets { {
    { "speed1", smallSelector, 582, 222, "h1_speed", "SPEED", speedChoices, 240 },
    { "oct1", smallSelector, 672, 222, "h1_oct", "OCTAVE", octaveChoices, 180 },
    { "chance1", smallKnob, 582, 328, "h1_chance", "CHANCE", "", 300 },
    { "vel1", smallKnob, 672, 328, "h1_vel", "VELOCITY", "", 300 },
    { "speed2", smallSelector, 778, 222, "h2_speed", "SPEED", speedChoices, 240 },
    { "oct2", smallSelector, 868, 222, "h2_oct", "OCTAVE", octaveChoices, 180 },
    { "chance2", smallKnob, 778, 328, "h2_chance", "CHANCE", "", 300 },
    { "vel2", smallKnob, 868, 328, "h2_vel", "VELOCITY", "", 300 },
    { "speed3", smallSelector, 974, 222, "h3_speed", "SPEED", speedChoices, 240 },
    { "oct3", smallSelector, 1064, 222, "h3_oct", "OCTAVE", octaveChoices, 180 },
    { "chance3", smallKnob, 974, 328, "h3_chance", "CHANCE", "", 300 },
    { "vel3", smallKnob, 1064, 328, "h3_vel", "VELOCITY", "", 300 },
    { "speed4", smallSelector, 1170, 222, "h4_speed", "SPEED", speedChoices, 240 },
    { "oct4", smallSelector, 1260, 222, "h4_oct", "OCTAVE", octaveChoices, 180 },
    { "chance4", smallKnob, 1170, 328, "h4_chance", "CHANCE", "", 300 },
    { "vel4", smallKnob, 1260, 328, "h4_vel", "VELOCITY", "", 300 },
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

bool isKnobOrSelector (int kind) noexcept
{
    return kind >= mediumKnob && kind <= smallSelector;
}

bool isSelector (int kind) noexcept
{
    return kind == largeSelector || kind == smallSelector;
}

int faceSide (int kind) noexcept
{
    switch (kind)
    {
        case mediumKnob: return 60;
        case smallKnob: return 46;
        case largeSelector: return 56;
        case smallSelector: return 46;
        default: return leverSide;
    }
}

float scaleRadius (int kind) noexcept
{
    switch (kind)
    {
        case mediumKnob: return 30.0f;
        case smallKnob: return 23.0f;
        case largeSelector: return 28.0f;
        case smallSelector: return 23.0f;
        default: return 0.0f;
    }
}

juce::Rectangle<int> widgetBounds (const WidgetRow& row) noexcept
{
    if (! isKnobOrSelector (row.kind))
        return { row.cx - leverSide / 2, row.cy - leverSide / 2, leverSide, leverSide };

    const auto side = faceSide (row.kind) + knobMargin;
    return { row.cx - side / 2, row.cy - side / 2, side, side };
}

juce::String widgetLabel (const WidgetRow& row)
{
    const juce::String id (row.parameterId);

    if (id.startsWith ("h") && id.length() > 1)
    {
        const auto head = id[1] - '1';
        return "HEAD " + juce::String::charToString ((juce::juce_wchar) ('A' + head)) + " " + row.label;
    }

    return row.label;
}

juce::String widgetHelpKey (const WidgetRow& row)
{
    return juce::String (row.name).trimCharactersAtEnd ("1234");
}

juce::StringArray widgetChoices (const WidgetRow& row)
{
    return juce::StringArray::fromTokens (row.choices, "|", "");
}

//==============================================================================
// name (= help key), image, label, glyph, glyph size, bounds
const std::array<KeyRow, numKeys> keys { {
    { "prev", "key_sq", "<", 0, 11.0f, { 700, 20, 46, 46 } },
    { "next", "key_sq", ">", 0, 11.0f, { 734, 20, 46, 46 } },
    { "save", "key_save", "SAVE", 0, 8.0f, { 776, 20, 62, 46 } },
    { "dice", "key_dice", "DICE", 0, 9.5f, { 360, 700, 78, 46 } },
    { "clear", "key_clear", "CLEAR", 0, 9.0f, { 434, 700, 78, 46 } },
    { "rotL", "key_sq", "", -2, 12.0f, { 395, 632, 46, 46 } },
    { "rotR", "key_sq", "", 2, 12.0f, { 431, 632, 46, 46 } },
    { "shiftDown", "key_shift", "", -1, 17.0f, { 68, 516, 70, 56 } },
    { "shiftUp", "key_shift", "", 1, 17.0f, { 250, 516, 70, 56 } },
} };

// The head keys are the caps (542 + 196 i, 112, 46, 28) grown by 8 on every side.
const std::array<KeyRow, numHeads> headKeys { {
    { "headA", "key_head", "A", 0, 13.0f, { 534, 104, 62, 44 } },
    { "headB", "key_head", "B", 0, 13.0f, { 730, 104, 62, 44 } },
    { "headC", "key_head", "C", 0, 13.0f, { 926, 104, 62, 44 } },
    { "headD", "key_head", "D", 0, 13.0f, { 1122, 104, 62, 44 } },
} };

//==============================================================================
const std::array<LampRow, numHeads> headLamps { {
    { "lampA", "lamp_a", 602, 126 },
    { "lampB", "lamp_b", 798, 126 },
    { "lampC", "lamp_c", 994, 126 },
    { "lampD", "lamp_d", 1190, 126 },
} };

LampRow slotLamp (int slot)
{
    static const std::array<const char*, numSongSlots> names { "slotLamp1", "slotLamp2", "slotLamp3", "slotLamp4",
                                                              "slotLamp5", "slotLamp6", "slotLamp7", "slotLamp8" };
    slot = juce::jlimit (0, numSongSlots - 1, slot);
    return { names[(size_t) slot], slotLampImage, 386 + songSlotPitch * slot, 820 };
}

juce::Rectangle<int> lampBounds (const LampRow& row, int litImageWidth) noexcept
{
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
    return { names[(size_t) slot], 3, true, { 286 + songSlotPitch * slot, 836, 60, 34 }, "songShift", true };
}

ReadoutRow songBarsReadout (int slot)
{
    static const std::array<const char*, numSongSlots> names { "songBars1", "songBars2", "songBars3", "songBars4",
                                                              "songBars5", "songBars6", "songBars7", "songBars8" };
    slot = juce::jlimit (0, numSongSlots - 1, slot);
    return { names[(size_t) slot], 2, false, { 352 + songSlotPitch * slot, 836, 42, 34 }, "songBars", true };
}

//==============================================================================
// name, label, parameter, bounds, help key
const std::array<ChoiceWindowRow, numChoiceWindows> choiceWindows { {
    { "root", "KEY", "root", { 66, 436, 54, 22 }, "key" },
    { "scale", "SCALE", "scale", { 128, 436, 124, 22 }, "scale" },
    { "register", "REGISTER", "register", { 260, 436, 70, 22 }, "register" },
    { "dirA", "HEAD A DIRECTION", "h1_dir", { 628, 115, 88, 22 }, "dir" },
    { "dirB", "HEAD B DIRECTION", "h2_dir", { 824, 115, 88, 22 }, "dir" },
    { "dirC", "HEAD C DIRECTION", "h3_dir", { 1020, 115, 88, 22 }, "dir" },
    { "dirD", "HEAD D DIRECTION", "h4_dir", { 1216, 115, 88, 22 }, "dir" },
} };

//==============================================================================
const ComponentRow scoreDisplay { "scoreDisplay", { 78, 126, 410, 230 }, "" };
const ComponentRow stepBank { "stepBank", { 503, 414, 544, 338 }, "" };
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

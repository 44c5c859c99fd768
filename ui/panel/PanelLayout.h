#pragma once

#include "engine/Vocabulary.h"
#include "ui/widgets/KeyGlyph.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where everything on the front panel sits, as data. The panel builds its controls from these rows,
// the printed artwork reads the same rows for its scales, captions and legends, and the help lookup
// reads the help keys. Every position is in panel units: a fixed 1360 x 920 design surface, origin
// top left, y downwards, which the editor only ever scales as a whole.
//
// Each row also names its component (the component ID the panel gives it), so that a row and the
// component built from it can always be found from each other.
namespace ov::ui::layout
{
constexpr int panelWidth = 1360;
constexpr int panelHeight = 920;
constexpr double aspectRatio = (double) panelWidth / (double) panelHeight;
constexpr double minScale = 0.6;
constexpr double maxScale = 1.5;

/** A rectangle in whole panel units. */
struct Box
{
    int x, y, w, h;

    juce::Rectangle<int> toRectangle() const noexcept { return { x, y, w, h }; }
    juce::Rectangle<float> toFloat() const noexcept { return toRectangle().toFloat(); }
};

//==============================================================================
// Parameter widgets.

/** The widget kind decides the film strip (kinds 1-4) or the lever (5, 6) and the face size. */
enum WidgetKind : int
{
    mediumKnob = 1,
    smallKnob = 2,
    largeSelector = 3,
    smallSelector = 4,
    twoWayToggle = 5,
    threeWayToggle = 6
};

struct WidgetRow
{
    const char* name;
    WidgetKind kind;
    int cx, cy;
    const char* parameterId; // empty: the widget edits something that is not a parameter
    const char* label;       // without the head prefix; the artwork prints this one
    const char* choices;     // "|"-separated, for the printed scale only
    int arc;                 // swept angle of a selector in degrees (0 for toggles)
};

/** The four head columns (widgets, key, lamp, DIRECTION window) are head A's moved right by this. */
constexpr int headColumnPitch = 196;

constexpr int numWidgets = 26;
extern const std::array<WidgetRow, numWidgets> panelWidgets;

bool isKnobOrSelector (WidgetKind kind) noexcept;
bool isSelector (WidgetKind kind) noexcept;

/** Side of the knob or selector face in panel units (60, 46, 56, 46); 56 for a lever. */
int faceSide (WidgetKind kind) noexcept;

/** Radius the printed scale of a knob (30, 23) or selector (28, 23) is measured from. */
float scaleRadius (WidgetKind kind) noexcept;

/** A knob or selector: a square of side face + 4 centred on the row; a lever: 56 x 56 around it. */
juce::Rectangle<int> widgetBounds (const WidgetRow& row) noexcept;

/** "HEAD B SPEED" for a head's widget ("h2_speed"), else the row's label. */
juce::String widgetLabel (const WidgetRow& row);

/** The row name without the head digit: "speed2" -> "speed". */
juce::String widgetHelpKey (const WidgetRow& row);

juce::StringArray widgetChoices (const WidgetRow& row);

//==============================================================================
// Keys.

struct KeyRow
{
    const char* name; // also the help key
    const char* image;
    const char* label;
    KeyGlyph glyph;
    float glyphSize;
    Box bounds;
};

/** The nine single keys in the order the panel creates them; a later key lies over an earlier one. */
constexpr int numKeys = 9;
extern const std::array<KeyRow, numKeys> keys;

enum KeyIndex : int { prevKey, nextKey, saveKey, diceKey, clearKey, rotateLeftKey, rotateRightKey, shiftDownKey, shiftUpKey };

/** Head on/off keys A-D ("key_head", label "A".."D", help key "head"). */
extern const std::array<KeyRow, numHeads> headKeys;
constexpr const char* headKeyHelp = "head";

//==============================================================================
// Lamps. A lamp is a square of side (lit image width / 2 + 1) centred on its point.

struct LampRow
{
    const char* name;
    const char* image;
    int cx, cy;
};

extern const std::array<LampRow, numHeads> headLamps;

constexpr const char* slotLampImage = "lamp_b";
LampRow slotLamp (int slot);

juce::Rectangle<int> lampBounds (const LampRow& row, int litImageWidth) noexcept;

/** The always-lit lamp is painted by the panel, not a component. */
constexpr const char* powerLampImage = "lamp_on";
constexpr float powerLampX = 1284.0f, powerLampY = 43.0f;

//==============================================================================
// Seven-segment readouts.

struct ReadoutRow
{
    const char* name;
    int digits;
    bool isSigned;
    Box bounds;
    const char* help; // empty: none
    bool takesPointer;
};

extern const ReadoutRow programReadout;
extern const ReadoutRow tempoReadout;
extern const ReadoutRow lengthReadout;
extern const ReadoutRow shiftReadout;
extern const ReadoutRow songBarReadout;

/** Slot k's shift readout (3 digits, signed) and bars readout (2 digits). */
ReadoutRow songShiftReadout (int slot);
ReadoutRow songBarsReadout (int slot);

/** Readouts bound to a whole-number parameter: each head's MIDI channel, in its column between the two
    rows of knobs, captioned under it. */
struct ParamReadoutRow
{
    const char* name;
    const char* parameterId;
    const char* label;   // the control's name on the message line and in the help window
    const char* caption; // printed under it
    int digits;
    Box bounds;
    const char* help;
};

extern const std::array<ParamReadoutRow, numHeads> channelReadouts;

//==============================================================================
// Choice windows.

struct ChoiceWindowRow
{
    const char* name;
    const char* label;
    const char* parameterId;
    Box bounds;
    const char* help;
};

constexpr int numChoiceWindows = 7;
extern const std::array<ChoiceWindowRow, numChoiceWindows> choiceWindows;

enum ChoiceWindowIndex : int { rootWindow, scaleWindow, registerWindow, directionAWindow };

//==============================================================================
// The remaining components.

struct ComponentRow
{
    const char* name;
    Box bounds;
    const char* help;
};

/** The step bank's bounds on the panel; its inner geometry is in ui/stepbank/StepBankGeometry.h. */
constexpr Box stepBankBounds { 503, 414, 544, 338 };

extern const ComponentRow scoreDisplay;
extern const ComponentRow stepBank;
extern const ComponentRow tape;
extern const ComponentRow helpPanel;

//==============================================================================
// Regions the help lookup recognises by the pointer's position rather than by a component.

/** The score display with its printed frame, x 60..505 and y 108..373 inclusive: the display
    itself is transparent to the pointer, so this rectangle is what the help lookup goes by. */
constexpr Box scoreDisplayFrame { 60, 108, 446, 266 };

/** The tempo readout (transparent to the pointer) grown by 4 on every side. */
constexpr Box tempoHelpArea { 1154, 22, 78, 42 };

/** Over the step bank: above this y the LED matrix, below the other one the step keys, and the
    sliders between the two. */
constexpr int stepBankMatrixBottom = stepBankBounds.y + 62;
constexpr int stepBankKeyRowTop = stepBankBounds.y + 282;

//==============================================================================
// Printed section frames (artwork only).

struct SectionFrame
{
    const char* caption;
    Box bounds;
};

constexpr int numSectionFrames = 6;
extern const std::array<SectionFrame, numSectionFrames> sectionFrames;
} // namespace ov::ui::layout

/*
 * Turns a help key into the wording the help panel shows, a heading and a description. Each of the
 * two tables lives inside its own accessor, and the two lookups go through those accessors, so the
 * only shared state is constant once built. The lookups treat an unknown key differently: the
 * description comes back empty, while the heading is made from the key. Keys are plain strings
 * that the compiler can't check against the controls, so a key renamed on one side only shows up
 * at run time.
 */
#include "ui/help/HelpTexts.h"

namespace ov::ui::help
{
// Every key in titles() also has an entry here. The reverse does not hold: "speed" or "swing" has
// a description only, and its heading is made from the key.
const Table& bodies()
{
    // A static inside the function is built once even if two threads make the first call together,
    // and another static's initialiser can use it whatever the order of the source files. The map
    // keeps one entry per key, and a second entry with the same key is dropped without an error.
    // Ranges such as 1-16 are plain text, not read from a parameter, so they have to be kept in
    // step by hand. HelpPanel squeezes a long body to 85 % to hold it to three lines, and beyond
    // that has it fitted and cut.
    static const Table table {
        { "speed",
          "How fast this head moves through the score: 1 = one step per RATE, 2 = twice as fast, 1/2 = half. Mixed speeds make the pattern evolve." },
        { "oct",
          "Plays this head's notes up to two octaves higher or lower than the score." },
        { "chance",
          "How likely this head is to play each step it lands on. Below 100% the line thins out and changes each time round." },
        { "vel",
          "Velocity of this head's notes. Balance the four heads against each other here." },
        { "channel",
          "The MIDI channel this head plays on, 1-16. Put heads on different channels to play different synths. Drag or scroll; double-click = 1." },
        { "dir",
          "The order this head reads the score: forward, backward, ping-pong or random. Click to choose." },
        { "head",
          "Switches this head on or off. Its lamp flashes each time it plays a note; its row in the LED matrix shows where it is." },
        { "shiftAt",
          "When a new SHIFT takes effect: on the next step, or held until the next bar line so the change lands on the downbeat." },
        { "keys",
          "When on, playing a note into Orvik shifts the sequence. The key's root at C3 = no shift; each scale note above or below moves it one step. Latched." },
        { "shift",
          "Moves the whole running sequence up or down by steps of the selected scale, so it always stays in key. Up to 14 steps either way." },
        { "shiftUp",
          "Shift the sequence one scale step up." },
        { "shiftDown",
          "Shift the sequence one scale step down." },
        { "key",
          "Root note of the scale. Click to choose." },
        { "scale",
          "The scale the score's degrees are read in. Click to choose." },
        { "register",
          "The octave the score's first degree sits in. C2 is MIDI note 48." },
        { "rate",
          "Length of one step at speed 1, against the host tempo. T = triplet." },
        { "swing",
          "Delays every second step of each head for a shuffle feel." },
        { "gate",
          "How long each note is held, as a share of its step." },
        { "glide",
          "Above zero, notes overlap so a mono synth with portamento slides between them; rests hold the last note. Higher = longer overlap." },
        { "steps",
          "How many steps of the score the heads read, 1 to 16. Odd lengths against the bar make the line shift each bar." },
        { "dice",
          "Rolls new values for the layer shown at EDIT. On NOTE: a motif in the scale with variations. Head settings are kept. Ctrl+Z takes it back." },
        { "clear",
          "Resets the layer shown at EDIT: velocity and chance to 100%, gate to x1, ratchet to 1, octave to 0. On NOTE: every step on the root." },
        { "edit",
          "Chooses what the sixteen sliders sequence: the NOTE (scale degree), or per-step VELOCITY, CHANCE, GATE, RATCHET or OCTAVE." },
        { "song",
          "Plays the SONG chain: each slot's shift is held for its bars, then the next slot, in order. Adds to SHIFT and KEYS." },
        { "songEnd",
          "After the last slot: LOOP back to slot 1, or HOLD the last slot's shift." },
        { "songShift",
          "This slot's shift, in scale steps. Drag up / down or scroll; double-click = 0." },
        { "songBars",
          "How many bars this slot plays, 1-16. 0 = the slot is skipped. Drag up / down or scroll." },
        { "songPos",
          "Where the song is: the bar of the whole chain. It follows the host position, so bar 1 of the set is slot 1." },
        { "layer1",
          "VELOCITY: each step's level, as a share of the head's velocity. Drag across to draw; double-click resets." },
        { "layer2",
          "CHANCE: how likely each step is to play, on top of each head's own CHANCE." },
        { "layer3",
          "GATE: each step's note length against the GATE knob, from very short to twice as long (x1 = as the knob)." },
        { "layer4",
          "RATCHET: plays the step 1 to 4 times inside its slot. Not with GLIDE on." },
        { "layer5",
          "OCTAVE: moves single steps up to two octaves up or down, for all heads." },
        { "rotL",
          "Moves every step of the score one place to the left." },
        { "rotR",
          "Moves every step of the score one place to the right." },
        { "sliders",
          "Each slider is one step of the score: its scale degree, or REST at the bottom. Drag across to draw; double-click or right-click for a rest." },
        { "keysRow",
          "Switches a step on or off. An off step stays silent but keeps its note, and the heads still walk over it. Drag to set several." },
        { "matrix",
          "Where each head is reading: one row per head, A at the top. Bright = playing a note." },
        { "tape",
          "The current program. Click for the full list and your own saved presets." },
        { "prev",
          "Previous factory program." },
        { "next",
          "Next factory program." },
        { "save",
          "Saves the current settings and score as your own preset." },
        { "scope",
          "The score at its real pitch after SHIFT, root notes named on the left, a letter over each head. Drag it into the host to drop the pattern as MIDI." },
        { "tempo",
          "Host tempo. Orvik plays only while the host transport runs." },
    };
    return table;
}

// An entry here replaces the heading that titleFor() would make from the key: "songBars" would
// give "SONGBARS", but its entry gives "SONG SLOT BARS". The entries for "save", "dice" and
// "clear" equal their keys in capitals, so they make no difference to what titleFor() returns.
const Table& titles()
{
    static const Table table {
        { "head", "HEAD ON / OFF" },
        { "tape", "PROGRAM" },
        { "prev", "PROGRAM <" },
        { "next", "PROGRAM >" },
        { "save", "SAVE" },
        { "dice", "DICE" },
        { "clear", "CLEAR" },
        { "songShift", "SONG SLOT SHIFT" },
        { "songBars", "SONG SLOT BARS" },
        { "songPos", "SONG BAR" },
        { "rotL", "ROTATE LEFT" },
        { "rotR", "ROTATE RIGHT" },
        { "shiftUp", "SHIFT UP" },
        { "shiftDown", "SHIFT DOWN" },
    };
    return table;
}

juce::String bodyFor (const juce::String& key)
{
    const auto& table = bodies();
    // find() leaves the table as it is. operator[] would add an empty entry for an unknown key,
    // and does not compile on a const map.
    const auto found = table.find (key);
    // The result is a String of its own, so the caller holds no reference into the table.
    return found != table.end() ? found->second : juce::String();
}

// Does not look in bodies(), so a heading is no sign that a description exists: "Speed" gives
// "SPEED" here but an empty text from bodyFor(), whose key is "speed".
juce::String titleFor (const juce::String& key)
{
    const auto& table = titles();
    const auto found = table.find (key);
    // Only the case changes and no spaces are put in: "oct" gives "OCT", but "songEnd" gives
    // "SONGEND". A key made of several words needs an entry in titles() to read as separate words.
    return found != table.end() ? found->second : key.toUpperCase();
}
} // namespace ov::ui::help

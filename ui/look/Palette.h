#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ov::ui
{
// The panel's fixed colours (ARGB). Alphas other than opaque are given where a colour is used.
inline const juce::Colour keyInk { 0xff1b1a18 };        // key labels and glyphs
inline const juce::Colour crtGreen { 0xff7dffa6 };      // score display and help panel text
inline const juce::Colour cream { 0xffe9e0ca };         // printed legends, step bank scale
inline const juce::Colour ledRed { 0xffff3a24 };        // seven-segment digits, choice windows
inline const juce::Colour signalOrange { 0xffe8782a };  // orange legends on the face
inline const juce::Colour tapeWhite { 0xfff3f1ea };     // program name on the tape label
inline const juce::Colour editorBackground { 0xff141312 };
} // namespace ov::ui

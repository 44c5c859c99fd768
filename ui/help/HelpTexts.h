#pragma once

#include <juce_core/juce_core.h>

#include <map>

// What the help panel says about each control, looked up by the control's help key (the component
// property "help", or a key the help lookup gives a region of the panel). Keys are exact and
// case-sensitive; the tables are built on first use and never change.
namespace ov::ui::help
{
using Table = std::map<juce::String, juce::String>;

/** Help key -> the one to three lines of description. */
const Table& bodies();

/** Help key -> title, for the controls that have no label of their own. */
const Table& titles();

/** The body for a key; empty for a key without one. */
juce::String bodyFor (const juce::String& key);

/** The title for a key: its entry in the titles, else the key in capitals (empty for an empty key). */
juce::String titleFor (const juce::String& key);

/** What the help panel says when the pointer is over nothing in particular (under the program's name). */
inline constexpr const char* defaultBody =
    "Point at any control to see what it does. Drag knobs up and down; double-click to reset. "
    "Ctrl+Z undoes an edit, Ctrl+Shift+Z redoes it.";
} // namespace ov::ui::help

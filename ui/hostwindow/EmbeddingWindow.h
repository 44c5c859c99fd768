#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// A plug-in's editor is shown inside a window the host made for it: the editor's own top-level window
// is a child of the host's. Where the windowing system tells, this finds that window, so that the
// editor can fill it when the host keeps its window as it was after the editor asked for another size.
namespace ov::ui::hostwindow
{
/** In physical pixels: the editor's top-level window within the host's window, and the host's window
    itself, at (0, 0). */
struct Embedding
{
    juce::Rectangle<int> window;
    juce::Rectangle<int> host;
};

/** Where the top-level window of `peer` sits in the host's window; nothing when it lies on the
    desktop itself or the windowing system cannot say. */
std::optional<Embedding> findEmbedding (juce::ComponentPeer& peer);
} // namespace ov::ui::hostwindow

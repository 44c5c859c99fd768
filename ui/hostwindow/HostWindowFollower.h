#pragma once

#include "ui/hostwindow/EmbeddingWindow.h"
#include "ui/hostwindow/SizeRequestWatch.h"

#include <functional>
#include <optional>

namespace ov::ui::hostwindow
{
/** Keeps an editor that lives in a host's window filling that window after it has asked the host for a
    new size: when the host keeps its window and leaves the editor's smaller or larger inside it, the
    editor takes the host window's size again (and the panel its largest scale there). */
class HostWindowFollower : private juce::Timer
{
public:
    using Locate = std::function<std::optional<Embedding> (juce::ComponentPeer&)>;

    /** `onHostKeptItsWindow` runs once the host has settled on a window of another size than asked. */
    HostWindowFollower (juce::Component& editor, std::function<void()> onHostKeptItsWindow, Locate locate = findEmbedding);
    ~HostWindowFollower() override;

    /** Runs `resize`, which asks the host for `asked` (in the editor's own units), and then watches what
        the host does with it. Only an editor that filled the host's window before is watched: a window
        the host shares with anything else is never taken over. */
    void askHost (juce::Rectangle<int> asked, const std::function<void()>& resize);

private:
    struct Where
    {
        juce::Rectangle<int> editor, host;
    };

    void timerCallback() override;
    std::optional<Where> locateEditor() const;
    std::optional<juce::Rectangle<int>> toPhysical (juce::Rectangle<int> editorArea) const;
    void takeHostWindowSize (juce::Rectangle<int> host);
    void finish();

    juce::Component& editor;
    std::function<void()> onHostKeptItsWindow;
    Locate locate;
    std::optional<SizeRequestWatch> watch;

    JUCE_DECLARE_NON_COPYABLE (HostWindowFollower)
};
} // namespace ov::ui::hostwindow

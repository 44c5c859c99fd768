/*
 * Polls where the editor lies in the host's window after a resize request, and acts on what
 * SizeRequestWatch answers. askHost() starts a watch, each timer tick feeds it one reading in
 * physical pixels, and finish() ends it. Filling the window or running the callback leaves the
 * watch going.
 */
#include "ui/hostwindow/HostWindowFollower.h"

namespace ov::ui::hostwindow
{
namespace
{
juce::ComponentPeer* peerOf (const juce::Component& component)
{
    const auto* top = component.getTopLevelComponent();
    return top != nullptr ? top->getPeer() : nullptr;
}
} // namespace

HostWindowFollower::HostWindowFollower (juce::Component& editorToFollow, std::function<void()> keptWindow, Locate locateWindow)
    : editor (editorToFollow), onHostKeptItsWindow (std::move (keptWindow)), locate (std::move (locateWindow))
{
}

HostWindowFollower::~HostWindowFollower()
{
    stopTimer();
}

// An area of the editor in physical pixels of its top-level window.
std::optional<juce::Rectangle<int>> HostWindowFollower::toPhysical (juce::Rectangle<int> editorArea) const
{
    auto* peer = peerOf (editor);

    if (peer == nullptr)
        return std::nullopt;

    const auto inTopLevel = editor.getTopLevelComponent()->getLocalArea (&editor, editorArea.toFloat());
    return (inTopLevel * (float) peer->getPlatformScaleFactor()).toNearestInt();
}

std::optional<HostWindowFollower::Where> HostWindowFollower::locateEditor() const
{
    auto* peer = peerOf (editor);
    const auto embedding = peer != nullptr && locate != nullptr ? locate (*peer) : std::nullopt;
    const auto area = toPhysical (editor.getLocalBounds());

    if (! embedding.has_value() || ! area.has_value())
        return std::nullopt;

    // Moves the area from the top-level window's coordinates into the host window's, where the
    // host's own area starts at (0, 0).
    return Where { *area + embedding->window.getPosition(), embedding->host };
}

void HostWindowFollower::askHost (juce::Rectangle<int> asked, const std::function<void()>& resize)
{
    // Has to be read before resize(), which may change the very bounds it compares.
    const auto before = locateEditor();
    const auto askedPhysical = toPhysical (asked);

    resize();

    if (! before.has_value() || ! askedPhysical.has_value() || ! SizeRequestWatch::sameArea (before->editor, before->host))
    {
        // Also ends a watch still running from an earlier request.
        finish();
        return;
    }

    // Replaces any running watch, so its counts start again for the newest size. At 100 ms a poll
    // and 30 polls, it lasts about three seconds.
    watch.emplace (*askedPhysical);
    startTimer (SizeRequestWatch::pollIntervalMs);
}

void HostWindowFollower::timerCallback()
{
    const auto where = locateEditor();

    if (! watch.has_value() || ! where.has_value())
    {
        finish();
        return;
    }

    switch (watch->poll (where->editor, where->host))
    {
        case SizeRequestWatch::Step::wait: return;
        case SizeRequestWatch::Step::fillHostWindow: takeHostWindowSize (where->host); return;

        case SizeRequestWatch::Step::hostKeptItsWindow:
            if (onHostKeptItsWindow != nullptr)
                onHostKeptItsWindow();
            // Nothing touches the watch after the callback, so the callback may itself call
            // askHost().
            return;

        case SizeRequestWatch::Step::done: finish(); return;
    }
}

// The editor's own resize is passed on to the host by the plug-in format, as a request for the size
// its window already has.
void HostWindowFollower::takeHostWindowSize (juce::Rectangle<int> host)
{
    auto* peer = peerOf (editor);

    if (peer == nullptr)
        return;

    // The reverse of toPhysical(): at a scale factor of 1.5, a host window of 1200 x 900 becomes
    // 800 x 600.
    const auto inTopLevel = host.toFloat() / (float) peer->getPlatformScaleFactor();
    const auto size = editor.getLocalArea (editor.getTopLevelComponent(), inTopLevel).toNearestInt();
    editor.setSize (size.getWidth(), size.getHeight());
}

void HostWindowFollower::finish()
{
    stopTimer();
    watch.reset();
}
} // namespace ov::ui::hostwindow

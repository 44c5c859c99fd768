// The host's window under Windows: the parent of the editor's top-level (child) window.
#include "ui/hostwindow/EmbeddingWindow.h"

#include <windows.h>

namespace ov::ui::hostwindow
{
std::optional<Embedding> findEmbedding (juce::ComponentPeer& peer)
{
    const auto window = (HWND) peer.getNativeHandle();
    const auto parent = GetParent (window);
    RECT own {}, host {};

    if (parent == nullptr || ! GetWindowRect (window, &own) || ! GetClientRect (parent, &host))
        return std::nullopt;

    MapWindowPoints (HWND_DESKTOP, parent, reinterpret_cast<POINT*> (&own), 2);
    return Embedding { { own.left, own.top, own.right - own.left, own.bottom - own.top },
                       { 0, 0, host.right - host.left, host.bottom - host.top } };
}
} // namespace ov::ui::hostwindow

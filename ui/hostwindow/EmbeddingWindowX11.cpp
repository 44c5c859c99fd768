// The host's window under X11: the parent of the editor's top-level window. libX11 is looked up at run
// time, as JUCE's own windowing does, on a display connection of its own.
#include "ui/hostwindow/EmbeddingWindow.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace ov::ui::hostwindow
{
namespace
{
struct Xlib
{
    decltype (&XOpenDisplay) openDisplay = nullptr;
    decltype (&XCloseDisplay) closeDisplay = nullptr;
    decltype (&XQueryTree) queryTree = nullptr;
    decltype (&XGetGeometry) getGeometry = nullptr;
    decltype (&XFree) free = nullptr;
    decltype (&XSync) sync = nullptr;
    decltype (&XSetErrorHandler) setErrorHandler = nullptr;
    Display* display = nullptr;

    Xlib()
    {
        // Already loaded by JUCE's windowing; this only takes another reference, which stays.
        auto* library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);

        if (library != nullptr && find (library, "XOpenDisplay", openDisplay) && find (library, "XCloseDisplay", closeDisplay)
            && find (library, "XQueryTree", queryTree) && find (library, "XGetGeometry", getGeometry) && find (library, "XFree", free)
            && find (library, "XSync", sync) && find (library, "XSetErrorHandler", setErrorHandler))
            display = openDisplay (nullptr);
    }

    ~Xlib()
    {
        if (display != nullptr)
            closeDisplay (display);
    }

    template <typename Function>
    static bool find (void* library, const char* name, Function& function)
    {
        function = reinterpret_cast<Function> (dlsym (library, name));
        return function != nullptr;
    }

    // Position and size of a window within its parent.
    std::optional<juce::Rectangle<int>> geometryOf (Window window) const
    {
        Window root = 0;
        int x = 0, y = 0;
        unsigned int width = 0, height = 0, border = 0, depth = 0;

        if (getGeometry (display, window, &root, &x, &y, &width, &height, &border, &depth) == 0)
            return std::nullopt;

        return juce::Rectangle<int> (x, y, (int) width, (int) height);
    }

    std::optional<Window> parentOf (Window window) const
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;

        const auto known = queryTree (display, window, &root, &parent, &children, &count) != 0;

        if (children != nullptr)
            free (children);

        if (! known || parent == 0 || parent == root)
            return std::nullopt;

        return parent;
    }
};

Xlib& xlib()
{
    static Xlib instance;
    return instance;
}

// A window that has just gone away answers with an error, which must not end the host.
int ignoreError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

std::optional<Embedding> findEmbedding (juce::ComponentPeer& peer)
{
    auto& x = xlib();

    if (x.display == nullptr)
        return std::nullopt;

    const auto window = (Window) (juce::pointer_sized_uint) peer.getNativeHandle();
    const auto previousHandler = x.setErrorHandler (ignoreError);

    std::optional<Embedding> found;

    if (const auto parent = x.parentOf (window))
        if (const auto own = x.geometryOf (window))
            if (const auto host = x.geometryOf (*parent))
                found = Embedding { *own, host->withZeroOrigin() };

    x.sync (x.display, False);
    x.setErrorHandler (previousHandler);
    return found;
}
} // namespace ov::ui::hostwindow

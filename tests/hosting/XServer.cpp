/*
 * Talks to an X server through Xlib functions looked up at run time, so the Xlib headers supply
 * types and macros while the calls go through pointers. Constructing an XServer loads the library,
 * finds the functions and connects, in that order; a failure at one step leaves the display null
 * and a text saying why. The methods that send requests check for an open display first and
 * otherwise do nothing or return zero, nothing or a black image. Window sizes and colours are
 * changed with a sync, so the server has handled them on return.
 */
#include "XServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

namespace ov::hosting
{

// Each pointer takes its type from the Xlib prototype through decltype, so a call with wrong
// arguments does not compile. The pointers may be used only while `display` is non-null, because
// that is set only after all of them were found.
struct XServer::Calls
{
    void* library = nullptr;
    Display* display = nullptr;
    juce::String problem;

    decltype (&XOpenDisplay) openDisplay = nullptr;
    decltype (&XCloseDisplay) closeDisplay = nullptr;
    decltype (&XFlush) flush = nullptr;
    decltype (&XSync) sync = nullptr;
    decltype (&XKeysymToKeycode) keysymToKeycode = nullptr;
    decltype (&XQueryTree) queryTree = nullptr;
    decltype (&XGetGeometry) getGeometry = nullptr;
    decltype (&XResizeWindow) resizeWindow = nullptr;
    decltype (&XFree) free = nullptr;
    decltype (&XSetWindowBackground) setWindowBackground = nullptr;
    decltype (&XClearWindow) clearWindow = nullptr;
    decltype (&XGetImage) getImage = nullptr;
    decltype (&XGetWindowAttributes) getWindowAttributes = nullptr;
    decltype (&XDefaultRootWindow) defaultRootWindow = nullptr;
    decltype (&XDisplayWidth) displayWidth = nullptr;
    decltype (&XDisplayHeight) displayHeight = nullptr;

    Calls()
    {
        // RTLD_GLOBAL lets libraries loaded later resolve their own Xlib symbols against this
        // copy.
        library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);

        if (library == nullptr)
        {
            problem = "libX11.so.6 cannot be loaded";
            return;
        }

        // The chain stops at the first name not found, which leaves the later pointers null;
        // returning before openDisplay keeps isOpen() false, so none of them is called.
        if (! (find ("XOpenDisplay", openDisplay) && find ("XCloseDisplay", closeDisplay) && find ("XFlush", flush)
               && find ("XSync", sync) && find ("XKeysymToKeycode", keysymToKeycode) && find ("XQueryTree", queryTree)
               && find ("XGetGeometry", getGeometry) && find ("XResizeWindow", resizeWindow) && find ("XFree", free)
               && find ("XSetWindowBackground", setWindowBackground) && find ("XClearWindow", clearWindow)
               && find ("XGetImage", getImage) && find ("XGetWindowAttributes", getWindowAttributes) && find ("XDefaultRootWindow", defaultRootWindow)
               && find ("XDisplayWidth", displayWidth) && find ("XDisplayHeight", displayHeight)))
        {
            problem = "an Xlib function is missing";
            return;
        }

        display = openDisplay (nullptr);
        if (display == nullptr)
            problem = "no X display (DISPLAY is not set or the server does not answer)";
    }

    // Closes only the connection, not the library. A pointer obtained from display() is dead after
    // this.
    ~Calls()
    {
        if (display != nullptr)
            closeDisplay (display);
    }

    // `Function` is deduced from the member passed in, so the cast matches the type that member
    // declares.
    template <typename Function>
    bool find (const char* name, Function& function)
    {
        function = reinterpret_cast<Function> (dlsym (library, name));
        return function != nullptr;
    }
};

XServer::XServer() : calls (std::make_unique<Calls>())
{
}

// Defined here because the unique_ptr's deleter needs the complete Calls, which the header only
// declares.
XServer::~XServer() = default;

bool XServer::isOpen() const noexcept
{
    return calls->display != nullptr;
}

// Empty while the connection is open.
juce::String XServer::whyNot() const
{
    return calls->problem;
}

void* XServer::display() const noexcept
{
    return calls->display;
}

void* XServer::library() const noexcept
{
    return calls->library;
}

// 0 means either no connection or a keysym that the keyboard mapping has on no key; real keycodes
// start at 8.
unsigned char XServer::keycodeOf (unsigned long keysym) const
{
    return isOpen() ? calls->keysymToKeycode (calls->display, keysym) : 0;
}

// Sends the buffered requests without waiting for the server to handle them, unlike the sync in
// resize().
void XServer::flush() const
{
    if (isOpen())
        calls->flush (calls->display);
}

// The children come in stacking order, bottom first. An empty result can mean no children, a
// failed query or no connection.
std::vector<XServer::Window> XServer::childrenOf (Window window) const
{
    std::vector<Window> found;
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    if (isOpen() && calls->queryTree (calls->display, window, &root, &parent, &children, &count) != 0)
        found.assign (children, children + count);

    // Xlib allocated the list, so it is copied first and then given back with XFree.
    if (children != nullptr)
        calls->free (children);

    return found;
}

int XServer::shownTopLevelWindows() const
{
    if (! isOpen())
        return 0;

    int shown = 0;
    for (const auto window : childrenOf (calls->defaultRootWindow (calls->display)))
    {
        XWindowAttributes attributes {};
        // A window may be destroyed between the tree query and this one; a zero result leaves it
        // uncounted. IsViewable also leaves out windows that exist but are unmapped.
        if (calls->getWindowAttributes (calls->display, window, &attributes) != 0 && attributes.map_state == IsViewable)
            ++shown;
    }
    return shown;
}

// For the root window the query succeeds with parent 0, so the result then holds 0 and is not
// nullopt.
std::optional<XServer::Window> XServer::parentOf (Window window) const
{
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    if (! isOpen() || calls->queryTree (calls->display, window, &root, &parent, &children, &count) == 0)
        return std::nullopt;

    // The query hands over the child list even though only the parent is wanted, so it has to be
    // freed here too.
    if (children != nullptr)
        calls->free (children);

    return parent;
}

std::optional<juce::Rectangle<int>> XServer::geometryOf (Window window) const
{
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;

    if (! isOpen() || calls->getGeometry (calls->display, window, &root, &x, &y, &width, &height, &border, &depth) == 0)
        return std::nullopt;

    return juce::Rectangle<int> (x, y, (int) width, (int) height);
}

void XServer::resize (Window window, int width, int height) const
{
    if (! isOpen())
        return;

    calls->resizeWindow (calls->display, window, (unsigned int) width, (unsigned int) height);
    // Waits until the server has processed the resize, so other connections see the new size from
    // here on. False keeps events already queued.
    calls->sync (calls->display, False);
}

void XServer::paintBackground (Window window, juce::Colour colour) const
{
    if (! isOpen())
        return;

    // A TrueColor visual of 24 bits, as the test's server has.
    const auto pixel = ((unsigned long) colour.getRed() << 16) | ((unsigned long) colour.getGreen() << 8) | colour.getBlue();
    // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: (0x12, 0x34, 0x56) becomes
    // 0x123456. Alpha is dropped. Setting the background alone changes nothing on screen; the
    // clear that follows paints it.
    calls->setWindowBackground (calls->display, window, pixel);
    calls->clearWindow (calls->display, window);
    calls->sync (calls->display, False);
}

juce::Image XServer::capture (juce::Rectangle<int> area) const
{
    // Cleared to black and at least 1 by 1, so an empty area still gives a valid image.
    juce::Image image (juce::Image::RGB, juce::jmax (1, area.getWidth()), juce::jmax (1, area.getHeight()), true);

    if (! isOpen())
        return image;

    const auto screen = juce::Rectangle<int> (calls->displayWidth (calls->display, 0), calls->displayHeight (calls->display, 0));
    // XGetImage fails with BadMatch for a rectangle reaching beyond the root window, so only the
    // part on the screen is requested.
    const auto visible = area.getIntersection (screen);

    if (visible.isEmpty())
        return image;

    auto* shot = calls->getImage (calls->display, calls->defaultRootWindow (calls->display), visible.getX(), visible.getY(),
                                  (unsigned int) visible.getWidth(), (unsigned int) visible.getHeight(), AllPlanes, ZPixmap);
    if (shot == nullptr)
        return image;

    for (int y = 0; y < visible.getHeight(); ++y)
        for (int x = 0; x < visible.getWidth(); ++x)
        {
            const auto pixel = XGetPixel (shot, x, y); // a call through the image's own function table
            // Shifts from the visible part back to the area asked for: with area x = -10, visible
            // x is 0, so column 0 of the shot lands in column 10 and columns 0 to 9 stay black.
            image.setPixelAt (visible.getX() - area.getX() + x, visible.getY() - area.getY() + y,
                              juce::Colour ((juce::uint8) ((pixel & shot->red_mask) >> 16), (juce::uint8) ((pixel & shot->green_mask) >> 8),
                                            (juce::uint8) (pixel & shot->blue_mask)));
        }

    // Frees the pixel data together with the image structure.
    XDestroyImage (shot);
    return image;
}

} // namespace ov::hosting

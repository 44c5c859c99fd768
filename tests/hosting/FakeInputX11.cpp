#include "FakeInput.h"

#include <dlfcn.h>

namespace ov::hosting
{

// The few Xlib and XTest entry points the fake input needs, looked up in the shared libraries.
struct FakeInput::Connection
{
    using Display = void;
    using Bool = int;

    void* x11 = nullptr;
    void* xtst = nullptr;
    Display* display = nullptr;
    juce::String problem;

    Display* (*openDisplay) (const char*) = nullptr;
    int (*closeDisplay) (Display*) = nullptr;
    int (*flush) (Display*) = nullptr;
    unsigned char (*keysymToKeycode) (Display*, unsigned long) = nullptr;
    Bool (*queryExtension) (Display*, int*, int*, int*, int*) = nullptr;
    int (*fakeMotion) (Display*, int, int, int, unsigned long) = nullptr;
    int (*fakeButton) (Display*, unsigned int, Bool, unsigned long) = nullptr;
    int (*fakeKey) (Display*, unsigned int, Bool, unsigned long) = nullptr;

    Connection()
    {
        x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        xtst = dlopen ("libXtst.so.6", RTLD_NOW | RTLD_GLOBAL);

        if (x11 == nullptr || xtst == nullptr)
        {
            problem = "libX11.so.6 or libXtst.so.6 cannot be loaded";
            return;
        }

        if (! (find (x11, "XOpenDisplay", openDisplay) && find (x11, "XCloseDisplay", closeDisplay)
               && find (x11, "XFlush", flush) && find (x11, "XKeysymToKeycode", keysymToKeycode)
               && find (xtst, "XTestQueryExtension", queryExtension) && find (xtst, "XTestFakeMotionEvent", fakeMotion)
               && find (xtst, "XTestFakeButtonEvent", fakeButton) && find (xtst, "XTestFakeKeyEvent", fakeKey)))
        {
            problem = "an Xlib or XTest function is missing";
            return;
        }

        display = openDisplay (nullptr);
        if (display == nullptr)
        {
            problem = "no X display (DISPLAY is not set or the server does not answer)";
            return;
        }

        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        if (! queryExtension (display, &eventBase, &errorBase, &major, &minor))
        {
            problem = "the X server has no XTest extension";
            closeDisplay (display);
            display = nullptr;
        }
    }

    ~Connection()
    {
        if (display != nullptr)
            closeDisplay (display);
        // The libraries stay loaded: JUCE's windowing uses libX11 too.
    }

    template <typename Function>
    static bool find (void* library, const char* name, Function& function)
    {
        function = reinterpret_cast<Function> (dlsym (library, name));
        return function != nullptr;
    }

    // XTest requests are sent when the connection is flushed; the server then queues the events for
    // the window that gets them.
    void sendKey (unsigned long keysym, bool down)
    {
        fakeKey (display, keysymToKeycode (display, keysym), down ? 1 : 0, 0);
        flush (display);
    }

    void sendButton (unsigned int button, bool down)
    {
        fakeButton (display, button, down ? 1 : 0, 0);
        flush (display);
    }

    void sendMotion (juce::Point<int> position)
    {
        fakeMotion (display, currentScreen, position.x, position.y, 0);
        flush (display);
    }

    static constexpr int currentScreen = -1;
};

FakeInput::FakeInput() : connection (std::make_unique<Connection>())
{
}

FakeInput::~FakeInput()
{
    releaseButton();
}

bool FakeInput::isAvailable() const noexcept
{
    return connection->display != nullptr;
}

juce::String FakeInput::whyNot() const
{
    return connection->problem;
}

void FakeInput::moveTo (juce::Point<int> screenPosition)
{
    if (isAvailable())
        connection->sendMotion (screenPosition);
}

void FakeInput::pressButton (Button button)
{
    if (! isAvailable())
        return;

    connection->sendButton ((unsigned int) button, true);
    buttonDown = button;
}

void FakeInput::releaseButton()
{
    if (! isAvailable() || ! buttonDown.has_value())
        return;

    connection->sendButton ((unsigned int) *buttonDown, false);
    buttonDown.reset();
}

void FakeInput::keyDown (unsigned long keysym)
{
    if (isAvailable())
        connection->sendKey (keysym, true);
}

void FakeInput::keyUp (unsigned long keysym)
{
    if (isAvailable())
        connection->sendKey (keysym, false);
}

} // namespace ov::hosting

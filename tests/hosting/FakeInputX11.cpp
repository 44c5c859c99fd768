/*
 * Turns pointer, button and key calls into XTest requests. The Connection constructor checks the
 * server, loads libXtst and asks for the extension, stopping at the first failure and keeping its
 * reason in `problem`. The public methods that send input test isAvailable first, so the function
 * pointers are used only after that setup succeeded. Each request is flushed at once, and the
 * pressed button is remembered so that the destructor can let it go.
 */
#include "FakeInput.h"

#include "XServer.h"

#include <dlfcn.h>

namespace ov::hosting
{

// The XTest entry points the fake input needs, looked up in the shared library, on the test's own
// connection to the X server.
struct FakeInput::Connection
{
    using Display = void;
    using Bool = int;

    XServer server;
    void* xtst = nullptr;
    juce::String problem;

    // find casts the looked-up addresses to these types unchecked, so each must match libXtst's
    // own signature.
    Bool (*queryExtension) (Display*, int*, int*, int*, int*) = nullptr;
    int (*fakeMotion) (Display*, int, int, int, unsigned long) = nullptr;
    int (*fakeButton) (Display*, unsigned int, Bool, unsigned long) = nullptr;
    int (*fakeKey) (Display*, unsigned int, Bool, unsigned long) = nullptr;

    Connection()
    {
        if (! server.isOpen())
        {
            problem = server.whyNot();
            return;
        }

        xtst = dlopen ("libXtst.so.6", RTLD_NOW | RTLD_GLOBAL);

        if (xtst == nullptr)
        {
            problem = "libXtst.so.6 cannot be loaded";
            return;
        }

        // The chain stops at the first missing name and leaves the later pointers null; `problem`
        // then keeps isAvailable false.
        if (! (find (xtst, "XTestQueryExtension", queryExtension) && find (xtst, "XTestFakeMotionEvent", fakeMotion)
               && find (xtst, "XTestFakeButtonEvent", fakeButton) && find (xtst, "XTestFakeKeyEvent", fakeKey)))
        {
            problem = "an XTest function is missing";
            return;
        }

        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        // Having the client library does not mean the server has the extension. The four numbers
        // are required out-parameters; only the return value counts here.
        if (! queryExtension (server.display(), &eventBase, &errorBase, &major, &minor))
            problem = "the X server has no XTest extension";
    }

    bool isAvailable() const { return server.isOpen() && problem.isEmpty(); }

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
        // XTest presses keycodes, so the keysym is translated first. The final 0 asks for no
        // delay.
        fakeKey (server.display(), server.keycodeOf (keysym), down ? 1 : 0, 0);
        server.flush();
    }

    void sendButton (unsigned int button, bool down)
    {
        fakeButton (server.display(), button, down ? 1 : 0, 0);
        server.flush();
    }

    void sendMotion (juce::Point<int> position)
    {
        fakeMotion (server.display(), currentScreen, position.x, position.y, 0);
        server.flush();
    }

    // XTest reads -1 as the screen the pointer is already on.
    static constexpr int currentScreen = -1;
};

FakeInput::FakeInput() : connection (std::make_unique<Connection>())
{
}

FakeInput::~FakeInput()
{
    // Members are destroyed after this body, so the connection can still send the release.
    releaseButton();
}

bool FakeInput::isAvailable() const noexcept
{
    return connection->isAvailable();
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
    // A second release, such as the destructor's after an explicit one, then sends nothing.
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

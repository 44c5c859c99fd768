#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <optional>

namespace ov::hosting
{

// The system's own pointer and keyboard, moved and pressed as a user's hand would: the window system
// delivers the events to whichever window lies under the pointer (or holds the keyboard focus), a
// plug-in's window embedded in the host's included. On X through the XTest extension, with libX11 and
// libXtst loaded at run time on their own display connection (FakeInputX11.cpp); on Windows through
// its input queue (FakeInputWindows.cpp). Positions are in physical screen pixels.
class FakeInput
{
public:
    FakeInput();
    ~FakeInput();

    FakeInput (const FakeInput&) = delete;
    FakeInput& operator= (const FakeInput&) = delete;

    // False when there is no X display or the server lacks the XTest extension; everything else then
    // does nothing. `whyNot` says which.
    bool isAvailable() const noexcept;
    juce::String whyNot() const;

    // X's button numbers.
    enum class Button : unsigned int
    {
        left = 1,
        right = 3
    };

    void moveTo (juce::Point<int> screenPosition);
    void pressButton (Button button = Button::left);
    void releaseButton(); // the button this object pressed, if any

    // A key of the keyboard, named by its X keysym (see `keysym` below).
    void keyDown (unsigned long keysym);
    void keyUp (unsigned long keysym);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
    std::optional<Button> buttonDown;
};

// The keysyms the tests type (from X11/keysymdef.h); on Windows each stands for its virtual key.
namespace keysym
{
constexpr unsigned long controlLeft = 0xffe3;
constexpr unsigned long letterZ = 0x007a;
constexpr unsigned long down = 0xff54;
constexpr unsigned long right = 0xff53;
constexpr unsigned long returnKey = 0xff0d;
} // namespace keysym

} // namespace ov::hosting

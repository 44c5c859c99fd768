#include "FakeInput.h"

#include <windows.h>

namespace ov::hosting
{

// Windows' own input queue, fed through SendInput as a mouse and keyboard would feed it; the system
// delivers the events to the window under the pointer (or with the keyboard focus).
struct FakeInput::Connection
{
    static void send (INPUT input)
    {
        ::SendInput (1, &input, sizeof (INPUT));
    }

    // Absolute pointer positions are given in 1/65536 of the primary screen.
    static void sendMotion (juce::Point<int> position)
    {
        const auto width = juce::jmax (2, ::GetSystemMetrics (SM_CXSCREEN));
        const auto height = juce::jmax (2, ::GetSystemMetrics (SM_CYSCREEN));
        INPUT input {};
        input.type = INPUT_MOUSE;
        input.mi.dx = (LONG) ((position.x * 65535 + (width - 1) / 2) / (width - 1));
        input.mi.dy = (LONG) ((position.y * 65535 + (height - 1) / 2) / (height - 1));
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        send (input);
    }

    static void sendButton (Button button, bool down)
    {
        INPUT input {};
        input.type = INPUT_MOUSE;
        if (button == Button::right)
            input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
        else
            input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        send (input);
    }

    // The virtual key of each keysym the tests type.
    static WORD virtualKey (unsigned long sym)
    {
        switch (sym)
        {
            case keysym::controlLeft: return VK_LCONTROL;
            case keysym::letterZ: return 'Z';
            case keysym::down: return VK_DOWN;
            case keysym::right: return VK_RIGHT;
            case keysym::returnKey: return VK_RETURN;
            default: return 0;
        }
    }

    static void sendKey (unsigned long sym, bool down)
    {
        INPUT input {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey (sym);
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        send (input);
    }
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
    return true;
}

juce::String FakeInput::whyNot() const
{
    return {};
}

void FakeInput::moveTo (juce::Point<int> screenPosition)
{
    Connection::sendMotion (screenPosition);
}

void FakeInput::pressButton (Button button)
{
    Connection::sendButton (button, true);
    buttonDown = button;
}

void FakeInput::releaseButton()
{
    if (! buttonDown.has_value())
        return;

    Connection::sendButton (*buttonDown, false);
    buttonDown.reset();
}

void FakeInput::keyDown (unsigned long sym)
{
    Connection::sendKey (sym, true);
}

void FakeInput::keyUp (unsigned long sym)
{
    Connection::sendKey (sym, false);
}

} // namespace ov::hosting

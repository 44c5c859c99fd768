#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <optional>
#include <vector>

namespace ov::hosting
{

// The test's own connection to the X server, with the few Xlib calls the tests make: the window tree,
// a window resized behind the back of whoever made it (as a host that keeps its window does), and the
// screen's pixels, read back as a user would see them. libX11 is looked up at run time and stays loaded
// (JUCE's windowing uses it too). Positions and sizes are in physical screen pixels.
class XServer
{
public:
    using Window = unsigned long;

    XServer();
    ~XServer();

    XServer (const XServer&) = delete;
    XServer& operator= (const XServer&) = delete;

    // False when libX11 cannot be loaded or there is no display; `whyNot` says which.
    bool isOpen() const noexcept;
    juce::String whyNot() const;

    // The connection (an Xlib Display*) and the library, for calls of other X libraries on it.
    void* display() const noexcept;
    void* library() const noexcept;

    unsigned char keycodeOf (unsigned long keysym) const;
    void flush() const;

    std::vector<Window> childrenOf (Window window) const;
    // How many windows the screen shows at the top level: a menu or a dialog that opens adds one.
    int shownTopLevelWindows() const;
    std::optional<Window> parentOf (Window window) const;
    // Position within the parent, and size.
    std::optional<juce::Rectangle<int>> geometryOf (Window window) const;
    void resize (Window window, int width, int height) const;
    // Gives a window a background of its own and paints it (its children stay as they are).
    void paintBackground (Window window, juce::Colour colour) const;

    // What the screen shows in `area` (RGB); pixels off the screen read as black.
    juce::Image capture (juce::Rectangle<int> area) const;

private:
    struct Calls;
    std::unique_ptr<Calls> calls;
};

} // namespace ov::hosting

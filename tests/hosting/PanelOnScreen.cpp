#include "PanelOnScreen.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace ov::hosting
{
namespace
{
// The editor's own background, around the panel.
const juce::Colour surround { 0xff141312 };
constexpr int surroundTolerance = 3;

constexpr int panelWidth = 1360, panelHeight = 920;
constexpr double largestScale = 1.5;

// A window larger than the 1920 x 1080 screen of the tests is moved to put the panel's top-left corner,
// then its bottom-right corner, this far inside the screen's: every edge of a panel up to 1.5 times the
// design size is then measured on the screen.
constexpr int margin = 20;
const juce::Rectangle<int> screen { 0, 0, 1920, 1080 };

// What the screen shows of a window is taken once it has stayed the same for this long.
constexpr int steadyMs = 120;

// The face's own dark browns and greys, at its edges and where it blends into the surround.
bool isFace (juce::Colour c)
{
    const auto brightest = std::max ({ c.getRed(), c.getGreen(), c.getBlue() });
    return brightest >= 22 && brightest <= 90;
}

bool isSurround (juce::Colour c)
{
    return std::abs (c.getRed() - surround.getRed()) <= surroundTolerance && std::abs (c.getGreen() - surround.getGreen()) <= surroundTolerance
           && std::abs (c.getBlue() - surround.getBlue()) <= surroundTolerance;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly), pb (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (pa.getLinePointer (y), pb.getLinePointer (y), (size_t) (a.getWidth() * pa.pixelStride)) != 0)
            return false;
    return true;
}

// Moves the window and waits until what the screen shows of it has stopped changing (a large window
// takes a while to paint); returns that.
juce::Image moveAndCapture (const XServer& x, juce::Component& window, juce::Point<int> topLeft)
{
    window.setTopLeftPosition (topLeft);
    window.repaint();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (steadyMs);
    const auto area = window.getScreenBounds().getIntersection (screen);
    auto shot = x.capture (area);
    for (int attempt = 0; attempt < 30; ++attempt)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (steadyMs);
        auto again = x.capture (area);
        if (samePixels (shot, again))
            break;
        shot = again;
    }
    return shot;
}

// The first pixel from `from` towards `to` (one step a pixel, along a row or a column) that is not
// surround, in screen coordinates (-1 when there is none), and whether it and the pixels just after it
// are the face's.
std::pair<int, bool> firstNotSurround (const juce::Image& shot, juce::Point<int> shotOrigin, juce::Point<int> from, juce::Point<int> to)
{
    const auto step = juce::Point<int> (juce::jlimit (-1, 1, to.x - from.x), juce::jlimit (-1, 1, to.y - from.y));
    const auto pixel = [&] (juce::Point<int> p) { return shot.getPixelAt (p.x - shotOrigin.x, p.y - shotOrigin.y); };
    for (auto p = from;; p += step)
    {
        if (! isSurround (pixel (p)))
        {
            auto face = true;
            for (int inwards = 0; inwards < 4 && p + step * inwards != to; ++inwards)
                face = face && isFace (pixel (p + step * inwards));
            return { step.x != 0 ? p.x : p.y, face };
        }
        if (p == to)
            return { -1, false };
    }
}
} // namespace

juce::Rectangle<float> PanelOnScreen::expectedIn (juce::Rectangle<int> window)
{
    const auto scale = std::min ({ window.getWidth() / (double) panelWidth, window.getHeight() / (double) panelHeight, largestScale });
    const auto x = std::round ((window.getWidth() - panelWidth * scale) * 0.5);
    const auto y = std::round ((window.getHeight() - panelHeight * scale) * 0.5);
    return { (float) x, (float) y, (float) (panelWidth * scale), (float) (panelHeight * scale) };
}

PanelOnScreen::Edges PanelOnScreen::measure (const XServer& x, juce::Component& window)
{
    const auto home = window.getPosition();
    const auto expected = expectedIn (window.getLocalBounds()).toNearestInt();
    const auto middle = expected.getCentre();
    Edges edges;

    // Scans along the panel's middle row and column, from the visible window's edges inwards.
    const auto scan = [&] (const juce::Image& shot, bool leftAndTop, bool rightAndBottom)
    {
        const auto origin = window.getScreenPosition();
        const auto area = window.getScreenBounds().getIntersection (screen);
        const auto row = origin.y + middle.y, column = origin.x + middle.x;
        const auto at = area.getPosition();

        const auto edgeOf = [&] (juce::Point<int> from, juce::Point<int> to, int offset)
        {
            const auto [found, face] = firstNotSurround (shot, at, from, to);
            edges.faceAtEveryEdge = edges.faceAtEveryEdge && face;
            return found - offset;
        };

        if (leftAndTop)
        {
            edges.left = edgeOf ({ area.getX(), row }, { area.getRight() - 1, row }, origin.x);
            edges.top = edgeOf ({ column, area.getY() }, { column, area.getBottom() - 1 }, origin.y);
        }

        if (rightAndBottom)
        {
            edges.right = edgeOf ({ area.getRight() - 1, row }, { area.getX(), row }, origin.x);
            edges.bottom = edgeOf ({ column, area.getBottom() - 1 }, { column, area.getY() }, origin.y);
        }
    };

    if (screen.contains (window.getScreenBounds()))
    {
        scan (moveAndCapture (x, window, home), true, true);
        return edges;
    }

    // A window larger than the screen: the top-left corner of the panel at (margin, margin), then its
    // bottom-right corner as far from the screen's.
    scan (moveAndCapture (x, window, juce::Point<int> (margin, margin) - expected.getPosition()), true, false);
    scan (moveAndCapture (x, window, screen.getBottomRight() - juce::Point<int> (margin, margin) - expected.getBottomRight()), false, true);
    window.setTopLeftPosition (home);
    return edges;
}

bool PanelOnScreen::matches (const Edges& edges, juce::Rectangle<float> expected)
{
    const auto near = [] (int found, float wanted) { return std::abs ((float) found - wanted) <= 1.5f; };
    return edges.faceAtEveryEdge && near (edges.left, expected.getX()) && near (edges.top, expected.getY())
           && near (edges.right, expected.getRight() - 1.0f) && near (edges.bottom, expected.getBottom() - 1.0f);
}

juce::String toString (const PanelOnScreen::Edges& edges)
{
    return "left " + juce::String (edges.left) + ", top " + juce::String (edges.top) + ", right " + juce::String (edges.right) + ", bottom "
           + juce::String (edges.bottom) + (edges.faceAtEveryEdge ? "" : ", not the face at every edge");
}

} // namespace ov::hosting

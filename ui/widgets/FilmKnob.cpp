/*
 * Turns drags and wheel movement into value changes and draws the result as one frame of a film
 * strip. Continuous kinds move the normalised value, stepped kinds a choice index. A press opens a
 * gesture and records the starting value and index, the drag works from those, and the release
 * closes the gesture. Painting goes from value to pointer angle to frame.
 */
#include "ui/widgets/FilmKnob.h"

#include "ui/look/Images.h"

#include <array>
#include <cmath>

namespace ov::ui
{
namespace
{
struct KnobKind
{
    const char* strip;
    int frameSize;
    bool stepped;
};

constexpr std::array<KnobKind, 4> knobKinds { {
    { "knobM", 60, false },
    { "knobS", 46, false },
    { "selL", 56, true },
    { "selS", 46, true },
} };

// Kinds count from 1 and are clamped, so 0 gives the first entry and 9 the last.
const KnobKind& kindFor (int kind)
{
    return knobKinds[(size_t) juce::jlimit (1, (int) knobKinds.size(), kind) - 1];
}

constexpr float fullSweepPixels = 220.0f;
constexpr float fineSweepPixels = 900.0f;
constexpr float pixelsPerChoice = 16.0f;
constexpr float continuousWheelScale = 0.25f;
} // namespace

FilmKnob::FilmKnob (int kind, int sweepDegrees)
    : strip (loadImage (kindFor (kind).strip)),
      frameSize (kindFor (kind).frameSize),
      sweep (sweepDegrees),
      stepped (kindFor (kind).stepped)
{
}

float FilmKnob::getPointerAngle() const
{
    if (! stepped)
        return value * 300.0f - 150.0f;

    const auto n = getNumChoices();

    // Fewer than two choices leave no span to divide by. With a sweep of 120 and five choices,
    // index 1 gives 120 * 1/4 - 60 = -30 degrees.
    if (n < 2)
        return 0.0f;

    return (float) sweep * (float) getIndex() / (float) (n - 1) - (float) sweep * 0.5f;
}

int FilmKnob::getFrameIndex() const
{
    // An angle of -30 gives (-30 + 150) / 5 = frame 24; sweeps beyond 300 degrees stop at the end
    // frames.
    const auto frame = (int) std::round ((getPointerAngle() + 150.0f) / 5.0f);
    return juce::jlimit (0, numFrames - 1, frame);
}

void FilmKnob::mouseDown (const juce::MouseEvent&)
{
    beginGesture();
    dragStartValue = value;
    dragStartIndex = getIndex();
    showValue();
}

void FilmKnob::mouseDrag (const juce::MouseEvent& e)
{
    // Up and right increase; horizontal movement counts half.
    const auto movement = (float) e.getDistanceFromDragStartX() * 0.5f - (float) e.getDistanceFromDragStartY();

    if (stepped)
    {
        // Counting from the press keeps rounding from building up over the drag: 20 pixels up is
        // 1.25, so one choice on.
        setIndex (dragStartIndex + (int) std::round (movement / pixelsPerChoice));
        return;
    }

    // Dragging 55 pixels up adds 0.25, or about 0.06 with Shift held.
    const auto pixelsForRange = e.mods.isShiftDown() ? fineSweepPixels : fullSweepPixels;
    setNormalised (dragStartValue + movement / pixelsForRange);
}

void FilmKnob::mouseUp (const juce::MouseEvent&)
{
    endGesture();
}

void FilmKnob::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (stepped)
        stepByWheel (wheelAccumulator, wheel.deltaY);
    else
        setNormalised (value + wheel.deltaY * continuousWheelScale);
}

void FilmKnob::paint (juce::Graphics& g)
{
    if (! strip.isValid())
        return;

    const auto w = strip.getWidth();
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    // Frames are squares as wide as the strip, stacked downwards, so frame 2 of a strip 120 wide
    // starts at y 240.
    if (g.clipRegionIntersects (getLocalBounds()))
        g.drawImageTransformed (strip.getClippedImage ({ 0, getFrameIndex() * w, w, w }),
                                juce::AffineTransform::scale ((float) getWidth() / (float) w,
                                                              (float) getHeight() / (float) w));
}
} // namespace ov::ui

/*
 * Turns clicks and vertical drags into index changes and draws the image that matches the current
 * index. A press changes the index first and then records it, and later drag events count from
 * that record. Painting limits the index to the valid positions before choosing an image.
 */
#include "ui/widgets/Toggle.h"

#include "ui/look/Images.h"

#include <cmath>

namespace ov::ui
{
namespace
{
constexpr int dragThresholdPixels = 9;
constexpr float pixelsPerPosition = 16.0f;
} // namespace

Toggle::Toggle (int numPositions)
    : images { loadImage ("toggle_0"), loadImage ("toggle_1"), loadImage ("toggle_2") },
      positions (numPositions == 3 ? 3 : 2)
{
}

int Toggle::getImageIndex() const
{
    const auto index = juce::jlimit (0, positions - 1, getIndex());

    if (positions == 3)
        return 2 - index;

    // Two positions skip the centre image.
    return index == 1 ? 0 : 2;
}

void Toggle::mouseDown (const juce::MouseEvent& e)
{
    const auto index = getIndex();

    if (positions == 2)
        setIndex (1 - index);
    else
        setIndex (e.y < getHeight() / 2 ? index + 1 : index - 1);

    dragStartIndex = getIndex();
}

void Toggle::mouseDrag (const juce::MouseEvent& e)
{
    const auto dy = e.getDistanceFromDragStartY();

    // Upward movement gives a negative dy, hence the minus: 20 pixels up is round (1.25), one step
    // above the recorded index.
    if (std::abs (dy) > dragThresholdPixels)
        setIndex (dragStartIndex + (int) std::round ((float) -dy / pixelsPerPosition));
}

void Toggle::paint (juce::Graphics& g)
{
    const auto& image = images[(size_t) getImageIndex()];

    if (image.isValid() && ! g.getClipBounds().isEmpty())
        g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
} // namespace ov::ui

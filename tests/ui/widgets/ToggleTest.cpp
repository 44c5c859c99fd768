/*
 * Drives the toggle widget with simulated mouse input and checks which image index each position
 * yields, how presses and vertical drags change the position, and what is painted. The two-way
 * toggles are attached to the "keys" parameter and judged by its value and the recorded host
 * events. The three-way ones run on callbacks over the fixture's own field, so a test moves such a
 * toggle by assigning that field and reads the outcome from it.
 */
#include "WidgetFixture.h"

#include "ui/widgets/Toggle.h"

namespace ov::test
{
namespace
{
class ToggleTest : public WidgetFixture
{
protected:
    /** A three-position toggle in choice mode (no parameter has three positions). */
    std::unique_ptr<ui::Toggle> makeThreeWay (int start)
    {
        auto toggle = std::make_unique<ui::Toggle> (3);
        toggle->setBounds (0, 0, 56, 56);
        toggle->numChoices = 3;
        // Both callbacks capture the fixture, so toggles made here share one position: building
        // another resets it for those still alive.
        toggle->getChoice = [this] { return choice; };
        toggle->setChoice = [this] (int c) { choice = c; };
        choice = start;
        return toggle;
    }

    int choice = 0;
};

TEST_F (ToggleTest, ImageFollowsTheIndex)
{
    auto threeWay = makeThreeWay (0);
    // The images run against the index: index 0 shows image 2 and index 2 shows image 0.
    const int threeWayImages[] = { 2, 1, 0 };

    for (int i = 0; i < 3; ++i)
    {
        choice = i;
        EXPECT_EQ (threeWay->getImageIndex(), threeWayImages[i]);
    }

    ui::Toggle twoWay (2);
    twoWay.attach (&param ("keys"));
    setFromHost ("keys", 0.0f);
    // A two-way toggle uses the outer images, 2 and 0, and skips the middle one.
    EXPECT_EQ (twoWay.getImageIndex(), 2);
    setFromHost ("keys", 1.0f);
    EXPECT_EQ (twoWay.getImageIndex(), 0);
}

TEST_F (ToggleTest, PressFlipsATwoWaySwitchAsOneGesture)
{
    ui::Toggle toggle (2);
    toggle.setBounds (0, 0, 56, 56);
    toggle.attach (&param ("keys"));
    setFromHost ("keys", 0.0f);
    MouseDriver mouse (toggle);

    // y 40 is in the lower half and y 10 in the upper, yet both presses flip the switch: a two-way
    // toggle ignores where it is hit.
    mouse.press (28, 40);
    mouse.release();
    EXPECT_EQ (param ("keys").getValue(), 1.0f);
    mouse.press (28, 10);
    mouse.release();
    EXPECT_EQ (param ("keys").getValue(), 0.0f);

    EXPECT_EQ (recorder.count (HostEvent::begin), 2);
    EXPECT_EQ (recorder.count (HostEvent::value), 2);
    EXPECT_TRUE (recorder.gesturesBalanced());
    EXPECT_FALSE (toggle.isInGesture());
}

struct ThreeWayPress
{
    int start;
    float y;
    int expected;
};

TEST_F (ToggleTest, ThreeWayPressMovesTowardsTheHalfPressed)
{
    // y 28 is exactly half of the 56 height and already counts as the lower half.
    const ThreeWayPress cases[] = {
        { 2, 10.0f, 2 },   // at the top, upper half: stays (index clamps)
        { 2, 40.0f, 1 },
        { 1, 27.0f, 2 },   // 27 < 56 / 2
        { 1, 28.0f, 0 },
        { 0, 50.0f, 0 },
    };

    for (const auto& c : cases)
    {
        auto toggle = makeThreeWay (c.start);
        MouseDriver mouse (*toggle);
        mouse.press (28, c.y);
        mouse.release();
        EXPECT_EQ (choice, c.expected) << "start " << c.start << " y " << c.y;
    }
}

TEST_F (ToggleTest, DragBeyondNinePixelsMovesFromTheIndexAfterThePress)
{
    // Offsets count from index 1, where the press left the toggle: 9 pixels change nothing, 10
    // move one step.
    const std::pair<float, int> cases[] = { { -9, 1 }, { 9, 1 }, { -10, 2 }, { 10, 0 }, { -40, 2 } };

    for (const auto& [dy, expected] : cases)
    {
        auto toggle = makeThreeWay (2);
        MouseDriver mouse (*toggle);
        mouse.press (28, 40);   // lower half: 2 -> 1
        ASSERT_EQ (choice, 1);
        mouse.dragBy (0, dy);
        mouse.release();
        EXPECT_EQ (choice, expected) << "dy " << dy;
    }
}

TEST_F (ToggleTest, DrawsTheLeverImageOfItsPosition)
{
    auto toggle = makeThreeWay (2);
    const auto up = renderComponent (*toggle, 2.0f);
    // Only the field changes between the two renders; the toggle has to fetch its new position
    // while painting.
    choice = 0;
    const auto down = renderComponent (*toggle, 2.0f);

    // The lever's ball end sits near the top when up and near the bottom when down.
    auto alphaAt = [] (const juce::Image& img, int y) { return img.getPixelAt (56, y).getAlpha(); };
    // At scale 2 the image is 112 pixels high, so rows 20 and 92 lie 36 pixels either side of the
    // middle.
    EXPECT_GT (alphaAt (up, 20), 200);
    EXPECT_LT (alphaAt (up, 92), 100);
    EXPECT_GT (alphaAt (down, 92), 200);
    EXPECT_LT (alphaAt (down, 20), 100);
}
} // namespace
} // namespace ov::test

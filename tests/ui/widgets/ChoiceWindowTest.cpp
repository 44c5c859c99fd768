/*
 * Checks a window that shows a parameter's current choice as text, and the popup menu, mouse wheel
 * and double click that change it. The fixture attaches one window to "scale" and puts it at index
 * 2; the tests then act as the user or the host and read back text, index, pixels or recorded host
 * events.
 */
#include "WidgetFixture.h"

#include "ui/widgets/ChoiceWindow.h"

namespace ov::test
{
namespace
{
class ChoiceWindowTest : public WidgetFixture
{
protected:
    ChoiceWindowTest()
    {
        window.setBounds (0, 0, 124, 22);
        window.attach (&param ("scale"));
        // The nine choices lie at i / 8, so 2 / 8 is index 2. The menu test below expects an empty
        // recorder after this, so a host write must not show up as an event.
        setFromHost ("scale", 2.0f / 8.0f);
    }

    ui::ChoiceWindow window;
};

TEST_F (ChoiceWindowTest, ShowsTheValueTextInUpperCase)
{
    EXPECT_EQ (window.getText(), "DORIAN");
    setFromHost ("scale", 6.0f / 8.0f);
    EXPECT_EQ (window.getText(), "HARMONIC MINOR");

    ui::ChoiceWindow unbound;
    EXPECT_EQ (unbound.getText(), "");
}

TEST_F (ChoiceWindowTest, MenuListsEveryChoiceWithTheCurrentOneTicked)
{
    setFromHost ("scale", 5.0f / 8.0f);
    const auto menu = window.createMenu();
    juce::PopupMenu::MenuItemIterator items (menu);
    const auto texts = param ("scale").getAllValueStrings();
    int n = 0;

    while (items.next())
    {
        const auto& item = items.getItem();
        // Item IDs are the choice index plus one, because JUCE reports a dismissed menu as 0 and
        // that value has to stay free.
        EXPECT_EQ (item.itemID, n + 1);
        EXPECT_EQ (item.text, texts[n]);
        EXPECT_TRUE (item.isEnabled);
        EXPECT_EQ (item.isTicked, n == 5) << item.text;
        ++n;
    }

    EXPECT_EQ (n, 9);
    EXPECT_EQ (ui::ChoiceWindow().createMenu().getNumItems(), 0);
}

TEST_F (ChoiceWindowTest, MenuResultSelectsAChoiceAndDismissalDoesNothing)
{
    window.applyMenuResult (0);
    EXPECT_EQ (window.getIndex(), 2);
    EXPECT_TRUE (recorder.events.empty());

    // ID 9 maps back to index 8, the last choice, and is written as one complete gesture.
    window.applyMenuResult (9);
    EXPECT_EQ (window.getIndex(), 8);
    EXPECT_EQ (param ("scale").getCurrentValueAsText(), "Minor Pent");
    EXPECT_EQ (recorder.count (HostEvent::begin), 1);
    EXPECT_TRUE (recorder.gesturesBalanced());
}

TEST_F (ChoiceWindowTest, WheelStepsLikeASelector)
{
    MouseDriver mouse (window);
    // A tick of 0.1 counts as 0.6 of a step. The first leaves the sum at -0.6, the second brings
    // it to -1.2 and moves one choice down; 0.2 is then 1.2 on its own, enough for one step up.
    mouse.wheel (-0.1f);
    EXPECT_EQ (window.getIndex(), 2);
    mouse.wheel (-0.1f);
    EXPECT_EQ (window.getIndex(), 1);
    mouse.wheel (0.2f);
    EXPECT_EQ (window.getIndex(), 2);
    EXPECT_TRUE (recorder.gesturesBalanced());
}

TEST_F (ChoiceWindowTest, DoubleClickReturnsToTheDefault)
{
    // Moves off index 2 first: that is already DORIAN, so a reset that did nothing would pass
    // unnoticed.
    setFromHost ("scale", 0.0f);
    window.mouseDoubleClick (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f,
                                               0.0f, 0.0f, 0.0f, 0.0f, &window, &window, {}, {}, {}, 2, false));
    EXPECT_EQ (window.getText(), "DORIAN");
}

TEST_F (ChoiceWindowTest, PaintsRedTextAndArrow)
{
    const auto image = renderComponent (window, 2.0f);
    int red = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            red += (p.getAlpha() > 128 && p.getRed() > 200 && p.getGreen() < 120) ? 1 : 0;
        }

    EXPECT_GT (red, 100);
    // The arrow: solid at its centre, 10 units from the right edge.
    const auto arrow = image.getPixelAt ((124 - 10) * 2, 11 * 2);
    EXPECT_GT (arrow.getAlpha(), 150);
}
} // namespace
} // namespace ov::test

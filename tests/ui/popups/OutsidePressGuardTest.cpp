// Which press the cover over the editor takes: every press while a popup is open, the press that comes
// right after a popup closed (some hosts close it by moving the keyboard focus as the press arrives), and
// none otherwise. The real presses through a host's window are in tests/hosting/PopupDismissTest.cpp.
#include "PanelFixture.h"

#include "ui/popups/OutsidePressGuard.h"

namespace ov::test
{
namespace
{
class OutsidePressGuardTest : public PanelFixture
{
protected:
    void TearDown() override { juce::ModifierKeys::currentModifiers = {}; }

    // A modal window of its own, as a menu or dialog is.
    std::unique_ptr<juce::Component> openPopup()
    {
        auto popup = std::make_unique<juce::Component>();
        popup->setSize (100, 100);
        popup->addToDesktop (0);
        popup->setVisible (true);
        popup->enterModalState (false);
        return popup;
    }

    static void pressing (bool down)
    {
        juce::ModifierKeys::currentModifiers = down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys();
    }

    juce::Point<float> onSlider() const { return { 560.0f, 500.0f }; } // a step slider
};

TEST_F (OutsidePressGuardTest, WithNoPopupOpenThePressReachesTheControl)
{
    EXPECT_EQ (mouse.componentAt (onSlider()), panel().findChildWithID ("stepBank"));
    pressing (true);
    EXPECT_EQ (mouse.componentAt (onSlider()), panel().findChildWithID ("stepBank"));
}

TEST_F (OutsidePressGuardTest, WhileAPopupIsOpenThePressLandsOnTheCover)
{
    auto popup = openPopup();
    auto* cover = mouse.componentAt (onSlider());
    ASSERT_NE (dynamic_cast<ui::OutsidePressGuard*> (cover), nullptr);
    EXPECT_EQ (mouse.componentAt ({ 12.0f, 12.0f }), cover) << "the bare face too";
    EXPECT_EQ (editor->getComponentAt (editor->getWidth() - 3, editor->getHeight() - 3), cover) << "and the corner resizer";
    popup->exitModalState (0);
}

TEST_F (OutsidePressGuardTest, APressRightAfterThePopupClosedIsStillThePressThatClosedIt)
{
    auto popup = openPopup();
    ASSERT_NE (dynamic_cast<ui::OutsidePressGuard*> (mouse.componentAt (onSlider())), nullptr);
    popup->exitModalState (0);
    popup.reset();

    pressing (true);
    EXPECT_NE (dynamic_cast<ui::OutsidePressGuard*> (mouse.componentAt (onSlider())), nullptr) << "a press as it closed";
    pressing (false);
    EXPECT_EQ (mouse.componentAt (onSlider()), panel().findChildWithID ("stepBank")) << "the pointer moving after it";

    dispatchFor ((int) ui::OutsidePressGuard::closingPressMs + 100);
    pressing (true);
    EXPECT_EQ (mouse.componentAt (onSlider()), panel().findChildWithID ("stepBank")) << "a press after it had closed";
}
} // namespace
} // namespace ov::test

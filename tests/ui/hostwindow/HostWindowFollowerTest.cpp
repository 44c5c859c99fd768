// An editor in a host's window after it asked for a new size, with the host's window told by a stand-in
// for the windowing system: a host that follows, one that answers with its own window's size, and one
// that keeps its window and leaves the editor smaller inside it.
#include "DesktopWindows.h"

#include "ui/hostwindow/HostWindowFollower.h"

#include <gtest/gtest.h>

namespace ov::test
{
namespace
{
using ui::hostwindow::Embedding;
using ui::hostwindow::HostWindowFollower;
using Area = juce::Rectangle<int>;

class HostWindowFollowerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        allowDesktopWindows();
        editor.setSize (1360, 920);
        editor.addToDesktop (0);
        editor.setVisible (true);
    }

    // The editor's window lies at the host window's origin; the host's window is `host`, or follows
    // the editor when `host` is empty.
    HostWindowFollower::Locate locate()
    {
        return [this] (juce::ComponentPeer& peer) -> std::optional<Embedding>
        {
            const auto own = (peer.getBounds().toFloat() * (float) peer.getPlatformScaleFactor()).toNearestInt().withZeroOrigin();
            return Embedding { own, host.isEmpty() ? own : host };
        };
    }

    juce::ScopedJuceInitialiser_GUI gui;
    juce::Component editor;
    Area host;
    int kept = 0;
};

TEST_F (HostWindowFollowerTest, AHostThatFollowsIsLeftAlone)
{
    HostWindowFollower follower (editor, [this] { ++kept; }, locate());
    follower.askHost ({ 1020, 690 }, [this] { editor.setSize (1020, 690); });
    dispatchFor (1000);
    EXPECT_EQ (editor.getLocalBounds(), Area (1020, 690));
    EXPECT_EQ (kept, 0);
}

TEST_F (HostWindowFollowerTest, AHostThatKeepsItsWindowGetsItFilledAndTheMusicianIsTold)
{
    host = { 1360, 920 };
    HostWindowFollower follower (editor, [this] { ++kept; }, locate());
    follower.askHost ({ 1020, 690 }, [this] { editor.setSize (1020, 690); });
    EXPECT_TRUE (dispatchUntil ([this] { return editor.getWidth() == 1360; }, 2000)) << "the editor takes the host window's size again";
    EXPECT_EQ (editor.getLocalBounds(), Area (1360, 920));
    EXPECT_TRUE (dispatchUntil ([this] { return kept == 1; }, 2000));
    dispatchFor (400);
    EXPECT_EQ (kept, 1) << "told once";
}

TEST_F (HostWindowFollowerTest, AHostThatAnswersWithItsOwnSizeIsToldAbout)
{
    HostWindowFollower follower (editor, [this] { ++kept; }, locate());
    follower.askHost ({ 1020, 690 }, [this] { editor.setSize (1360, 920); });
    EXPECT_TRUE (dispatchUntil ([this] { return kept == 1; }, 2000));
    EXPECT_EQ (editor.getLocalBounds(), Area (1360, 920));
}

TEST_F (HostWindowFollowerTest, AWindowTheHostSharesWithOtherThingsIsNeverTakenOver)
{
    host = { 1600, 1200 }; // larger than the editor before it asked: not a window of its own
    HostWindowFollower follower (editor, [this] { ++kept; }, locate());
    follower.askHost ({ 1020, 690 }, [this] { editor.setSize (1020, 690); });
    dispatchFor (1000);
    EXPECT_EQ (editor.getLocalBounds(), Area (1020, 690));
    EXPECT_EQ (kept, 0);
}

TEST_F (HostWindowFollowerTest, WithoutAWindowingSystemToAskTheRequestIsAllThereIs)
{
    HostWindowFollower follower (editor, [this] { ++kept; }, [] (juce::ComponentPeer&) { return std::optional<Embedding>(); });
    follower.askHost ({ 1020, 690 }, [this] { editor.setSize (1020, 690); });
    dispatchFor (600);
    EXPECT_EQ (editor.getLocalBounds(), Area (1020, 690));
    EXPECT_EQ (kept, 0);
}
} // namespace
} // namespace ov::test

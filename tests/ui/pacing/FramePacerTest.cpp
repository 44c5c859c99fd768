// The panel's tick rides the display's blank: about one tick every 33 ms whatever the display's rate,
// done inside the blank's own callback; a timer stands in while no blanks come, and only then.
#include "ui/pacing/FramePacer.h"

#include "DesktopWindows.h"

#include <gtest/gtest.h>

#include <vector>

namespace ov::test
{
namespace
{
using ui::FramePacer;

class FramePacerTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
    double now = 1000.0;
    std::vector<double> ticks;
    juce::Component owner;
    FramePacer pacer { owner, [this] { ticks.push_back (now); }, [this] { return now; } };

    /** Blanks every `periodMs` for `forMs`, from the time now. */
    void blankEvery (double periodMs, double forMs)
    {
        const auto end = now + forMs;

        for (; now < end; now += periodMs)
            pacer.onBlank();
    }
};

struct DisplayRate
{
    double hz;
    int blanksPerTick; // the fewest whole blanks that make at least a frame, less the early allowance
};

class FramePacerRateTest : public FramePacerTest, public ::testing::WithParamInterface<DisplayRate>
{
};

TEST_P (FramePacerRateTest, TicksEvenlyOnTheFewestBlanksThatMakeAFrame)
{
    const auto period = 1000.0 / GetParam().hz;
    blankEvery (period, 3000.0);

    const auto gap = GetParam().blanksPerTick * period;
    EXPECT_NEAR ((double) ticks.size(), 3000.0 / gap, 1.0);

    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_NEAR (ticks[i] - ticks[i - 1], gap, 1.0e-6) << "tick " << i;

    EXPECT_FALSE (pacer.isStandingIn());
}

// 30 to 33 frames a second at the common rates; 25 where two blanks are too few and three too many.
INSTANTIATE_TEST_SUITE_P (Displays, FramePacerRateTest,
                          ::testing::Values (DisplayRate { 30.0, 1 }, DisplayRate { 50.0, 2 }, DisplayRate { 59.94, 2 },
                                             DisplayRate { 60.0, 2 }, DisplayRate { 75.0, 3 }, DisplayRate { 100.0, 3 },
                                             DisplayRate { 144.0, 5 }, DisplayRate { 240.0, 7 }),
                          [] (const auto& info) { return "Hz" + std::to_string ((int) info.param.hz); });

TEST_F (FramePacerTest, TheTimerStandsInOnlyWhileNoBlanksCome)
{
    // No window yet: the timer ticks at the full rate.
    ASSERT_TRUE (pacer.isStandingIn());
    for (int i = 0; i < 10; ++i)
    {
        now += FramePacer::frameMs;
        pacer.timerCallback();
    }
    EXPECT_EQ (ticks.size(), 10u);

    // Blanks come: the timer only watches, and ticks nothing while they come.
    blankEvery (10.0, 500.0);
    EXPECT_FALSE (pacer.isStandingIn());
    const auto ticksFromBlanks = ticks.size();
    pacer.timerCallback();
    EXPECT_EQ (ticks.size(), ticksFromBlanks);
    EXPECT_FALSE (pacer.isStandingIn());

    // They stop: once the watch finds none for a while, the timer stands in again.
    now += FramePacer::blanksStoppedMs / 2;
    pacer.timerCallback();
    EXPECT_FALSE (pacer.isStandingIn());
    EXPECT_EQ (ticks.size(), ticksFromBlanks);

    now += FramePacer::watchMs;
    pacer.timerCallback();
    EXPECT_TRUE (pacer.isStandingIn());
    EXPECT_EQ (ticks.size(), ticksFromBlanks + 1);
}

TEST_F (FramePacerTest, AfterAStallItTicksOnceAndNotInABurst)
{
    blankEvery (10.0, 200.0);
    const auto before = ticks.size();

    now += 2000.0; // the message thread was busy elsewhere
    blankEvery (10.0, 60.0);

    // One tick on the first blank, the next a frame later: no catching up on the 60 frames missed.
    ASSERT_EQ (ticks.size(), before + 2);
    EXPECT_NEAR (ticks[before + 1] - ticks[before], FramePacer::frameMs, 10.0);
}

TEST_F (FramePacerTest, ATickIsDoneWithinTheBlankThatTakesIt)
{
    blankEvery (10.0, 100.0);
    const auto before = ticks.size();

    // The first blank at or past the due time ticks, inside its own call.
    for (int i = 0; i < 4 && ticks.size() == before; ++i)
    {
        now += 10.0;
        pacer.onBlank();
    }
    ASSERT_EQ (ticks.size(), before + 1);
    EXPECT_EQ (ticks.back(), now);
}

class FramePacerWindowTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};

TEST_F (FramePacerWindowTest, OnTheXDisplayTheWindowsBlanksDriveItAndTheTimerTakesOverWithoutThem)
{
    allowDesktopWindows();
    juce::Component window;
    window.setSize (200, 100);

    int ticks = 0;
    FramePacer pacer (window, [&] { ++ticks; });
    ASSERT_TRUE (pacer.isStandingIn());

    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_NE (window.getPeer(), nullptr);

    EXPECT_TRUE (dispatchUntil ([&] { return ! pacer.isStandingIn() && ticks >= 10; }));

    window.removeFromDesktop();
    EXPECT_TRUE (dispatchUntil ([&] { return pacer.isStandingIn(); }));
    const auto ticksWithoutWindow = ticks;
    EXPECT_TRUE (dispatchUntil ([&] { return ticks >= ticksWithoutWindow + 5; }));
}
} // namespace
} // namespace ov::test

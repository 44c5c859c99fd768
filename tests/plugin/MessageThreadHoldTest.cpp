// The hold that parks the message thread while another thread takes apart what its callbacks use: it is
// gained between two callbacks, the message thread runs nothing while it lasts, it is not needed on the
// message thread itself, and it gives up on a message thread that waits instead of dispatching.
#include "plugin/MessageThreadHold.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using Outcome = ov::MessageThreadHold::Outcome;

class MessageThreadHoldTest : public ::testing::Test
{
protected:
    // Runs the message loop until `done` is signalled (at most `limitMs`); false when it never was.
    static bool dispatchUntil (juce::WaitableEvent& done, int limitMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) limitMs;
        while (! done.wait (0))
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }
        return true;
    }

    juce::ScopedJuceInitialiser_GUI messageThread;
};
} // namespace

TEST_F (MessageThreadHoldTest, OnTheMessageThreadNoHoldIsNeeded)
{
    ov::MessageThreadHold hold;
    EXPECT_EQ (hold.engage(), Outcome::notNeeded);
    EXPECT_FALSE (hold.isHeld());
}

TEST_F (MessageThreadHoldTest, WhileHeldTheMessageThreadRunsNothingAndGoesOnWhenLetGo)
{
    std::atomic<bool> ranDuringHold { false }, ranAfterRelease { false }, holding { false };
    juce::WaitableEvent done;

    std::thread other ([&]
    {
        ov::MessageThreadHold hold;
        EXPECT_EQ (hold.engage(), Outcome::held);
        EXPECT_TRUE (hold.isHeld());
        holding = true;

        juce::MessageManager::callAsync ([&] { (holding ? ranDuringHold : ranAfterRelease) = true; });
        juce::Thread::sleep (150);

        holding = false;
        hold.release();
        EXPECT_FALSE (hold.isHeld());
        juce::MessageManager::callAsync ([&] { done.signal(); });
    });

    EXPECT_TRUE (dispatchUntil (done, 10000));
    other.join();

    EXPECT_FALSE (ranDuringHold);
    EXPECT_TRUE (ranAfterRelease);
}

TEST_F (MessageThreadHoldTest, AMessageThreadThatWaitsForTheAskingThreadIsGivenUpOn)
{
    std::atomic<Outcome> outcome { Outcome::held };
    juce::WaitableEvent asked;

    std::thread other ([&]
    {
        ov::MessageThreadHold hold;
        outcome = hold.engage (100);
        asked.signal();
    });

    // The message thread waits for the other thread instead of dispatching.
    ASSERT_TRUE (asked.wait (10000)) << "the hold waited for a message thread that could never come to it";
    other.join();
    EXPECT_EQ (outcome.load(), Outcome::gaveUp);

    // The withdrawn hold's message, dispatched at last, does not park the message thread.
    juce::WaitableEvent later;
    juce::MessageManager::callAsync ([&] { later.signal(); });
    EXPECT_TRUE (dispatchUntil (later, 2000));
}

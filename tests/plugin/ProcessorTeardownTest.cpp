// A host may destroy the processor on a thread of its own while the message thread calls the
// processor's timers (an LV2 host calls `cleanup` from its own thread). A callback under way then must
// finish before anything of the processor is taken apart, and a host whose message thread waits for the
// destroying thread must not be locked up.
#include "ProcessorTestAccess.h"
#include "TemporaryHome.h"

#include "plugin/OrvikProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace
{
// Stops the message thread inside a callback of the processor, once, for long enough that a destroying
// thread that does not wait for it is done before the callback is.
class CallbackStopper : public juce::ValueTree::Listener, public juce::AudioProcessorListener
{
public:
    static constexpr int stopMs = 300;

    // Stops the `nth` callback that reaches it.
    explicit CallbackStopper (int nth) : remaining (nth) {}

    // The parameter store writes the parameters' values into its tree from its timer.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { stopHere(); }

    // The host-state reporter tells the host, later reports coming from its timer.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.nonParameterStateChanged)
            stopHere();
    }
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    juce::WaitableEvent entered;
    std::atomic<int> leftAt { 0 };

private:
    void stopHere()
    {
        if (--remaining != 0)
            return;
        entered.signal();
        juce::Thread::sleep (stopMs);
        leftAt = ++sequence;
    }

    std::atomic<int> remaining;

public:
    static inline std::atomic<int> sequence { 0 };
};

struct TimerCase
{
    const char* name;
    int stoppedCallback; // which of the callbacks that reach the stopper is stopped
    // Message thread: hooks the stopper up and makes the timer's callback come.
    std::function<void (OrvikProcessor&, CallbackStopper&)> arm;
};

const TimerCase timerCases[] {
    { "ParameterStoreFlush", 1,
      [] (OrvikProcessor& p, CallbackStopper& stopper)
      {
          ProcessorTestAccess::parameters (p).state.addListener (&stopper);
          auto* key = p.findParameter ("root");
          key->setValueNotifyingHost (key->getValue() > 0.5f ? 0.0f : 1.0f); // written to the tree by its timer
      } },
    { "HostStateReport", 2,
      [] (OrvikProcessor& p, CallbackStopper& stopper)
      {
          p.addListener (&stopper);
          p.setStepDegree (0, 3, "STEP 01"); // reported at once
          p.setStepDegree (1, 4, "STEP 02"); // gathered into the report the reporter's timer sends
      } },
};

void PrintTo (const TimerCase& timerCase, std::ostream* os)
{
    *os << timerCase.name;
}

class ProcessorTeardown : public ::testing::TestWithParam<TimerCase>
{
protected:
    static void dispatchUntil (juce::WaitableEvent& done)
    {
        while (! done.wait (0))
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    juce::ScopedJuceInitialiser_GUI messageThread;
    ov::test::TemporaryHome home;
};
} // namespace

TEST_P (ProcessorTeardown, ACallbackUnderWayFinishesBeforeTheProcessorIsTakenApart)
{
    CallbackStopper stopper (GetParam().stoppedCallback);
    std::atomic<int> destroyedAt { 0 };
    std::atomic<bool> entered { false };
    juce::WaitableEvent done;

    std::thread host ([&]
    {
        // Made and destroyed on the host's thread, as an LV2 host does.
        auto processor = std::make_unique<OrvikProcessor>();
        juce::MessageManager::callAsync ([&, p = processor.get()] { GetParam().arm (*p, stopper); });

        entered = stopper.entered.wait (10000);
        processor.reset();
        destroyedAt = ++CallbackStopper::sequence;
        done.signal();
    });

    dispatchUntil (done);
    host.join();

    ASSERT_TRUE (entered) << "the timer's callback never came";
    EXPECT_LT (stopper.leftAt.load(), destroyedAt.load()) << "the processor was destroyed under a callback";
    EXPECT_NE (stopper.leftAt.load(), 0);
}

INSTANTIATE_TEST_SUITE_P (Timers, ProcessorTeardown, ::testing::ValuesIn (timerCases),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (ProcessorTeardownWithoutDispatch, AMessageThreadWaitingForTheDestroyingThreadIsNotLockedUp)
{
    juce::ScopedJuceInitialiser_GUI messageThread;
    ov::test::TemporaryHome home;

    auto processor = std::make_unique<OrvikProcessor>();
    processor->setStepDegree (0, 3, "STEP 01"); // the host-state reporter's timer is running

    juce::WaitableEvent destroyed;
    std::thread host ([&]
    {
        processor.reset();
        destroyed.signal();
    });

    // The message thread waits for the host's thread instead of dispatching.
    const bool finished = destroyed.wait (ov::MessageThreadHold::defaultPatienceMs + 10000);
    if (! finished)
    {
        host.detach();
        FAIL() << "destroying the processor waited for a message thread that waited for it";
    }
    host.join();
}

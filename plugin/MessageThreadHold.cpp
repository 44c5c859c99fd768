#include "MessageThreadHold.h"

#include <juce_events/juce_events.h>

#include <atomic>

namespace ov
{

// Shared by the thread that asks and the message posted to the message thread, which may be
// dispatched long after the asking thread gave up.
struct MessageThreadHold::Handshake
{
    enum Stage
    {
        posted,
        parked,   // the message thread waits in the posted message
        withdrawn // the asking thread gave up before the message thread came to it
    };

    // Message thread: parks, unless the hold was withdrawn first.
    void park()
    {
        int expected = posted;
        if (! stage.compare_exchange_strong (expected, parked))
            return;

        arrived.signal();
        released.wait (-1);
    }

    // Asking thread: false when the message thread has not come to the message; it then never parks.
    bool waitForArrival (int patienceMs)
    {
        if (arrived.wait (patienceMs))
            return true;

        int expected = posted;
        if (stage.compare_exchange_strong (expected, withdrawn))
            return false;

        arrived.wait (-1); // the message thread came to it just now
        return true;
    }

    std::atomic<int> stage { posted };
    juce::WaitableEvent arrived, released;
};

MessageThreadHold::Outcome MessageThreadHold::engage (int patienceMs)
{
    if (isHeld())
        return Outcome::held;

    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || messageManager->currentThreadHasLockedMessageManager())
        return Outcome::notNeeded;

    auto shared = std::make_shared<Handshake>();

    // Refused only when the message loop has been told to quit: it dispatches nothing more.
    if (! juce::MessageManager::callAsync ([shared] { shared->park(); }))
        return Outcome::notNeeded;

    if (! shared->waitForArrival (patienceMs))
        return Outcome::gaveUp;

    handshake = std::move (shared);
    return Outcome::held;
}

void MessageThreadHold::release() noexcept
{
    if (handshake == nullptr)
        return;

    handshake->released.signal();
    handshake.reset();
}

} // namespace ov

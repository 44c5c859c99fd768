#pragma once

#include <memory>

namespace ov
{

// Keeps the message thread parked, running nothing, from `engage` until the hold is released or
// destroyed, so that a thread other than the message thread can take apart what the message thread's
// timers and callbacks use. A plug-in host may destroy an instance on any thread it likes (an LV2 host
// calls `cleanup` from its own), while the plug-in's message thread keeps calling timers: stopping a
// timer does not wait for a callback already under way.
//
// The hold is a message posted to the message thread that waits there until it is let go, so it is
// gained only between two callbacks, never in the middle of one. A message thread that does not come
// to it within `patienceMs` is not dispatching: it is waiting, perhaps for the very thread that asks
// for the hold, and none of this plug-in's callbacks ever waits for another thread, so it is not
// waiting inside one of them. The hold then gives up instead of waiting for ever, and the message,
// when it is dispatched at last, finds it withdrawn and returns at once. The patience is long enough
// for the slowest paint of the panel, so a message thread that is only busy is waited for.
class MessageThreadHold
{
public:
    static constexpr int defaultPatienceMs = 2000;

    enum class Outcome
    {
        notNeeded, // on the message thread (or holding its lock), or there is no message thread
        held,
        gaveUp
    };

    MessageThreadHold() = default;
    ~MessageThreadHold() { release(); }

    MessageThreadHold (const MessageThreadHold&) = delete;
    MessageThreadHold& operator= (const MessageThreadHold&) = delete;

    /** Any thread. Returns at once where no hold is needed; engaging a hold that is held does nothing. */
    Outcome engage (int patienceMs = defaultPatienceMs);

    /** Lets the message thread go on. */
    void release() noexcept;

    bool isHeld() const noexcept { return handshake != nullptr; }

private:
    struct Handshake;
    std::shared_ptr<Handshake> handshake;
};

} // namespace ov

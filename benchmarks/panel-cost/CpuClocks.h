#pragma once

#include <cstdint>
#include <optional>
#include <string>

// CPU time spent so far, in nanoseconds, by a process (the X server, or this one) summed over its
// threads from /proc, leaving out one thread when asked (this process's audio thread, whose cost is
// the same with the editor open or closed but whose wake-ups on a busy machine are the noisiest part).
// Nothing when the process cannot be read.
namespace ov::panelcost
{
std::optional<std::int64_t> processCpuNs (int pid, int leaveOutThread = 0);

/** How often the process's threads (less the one left out) went to sleep and were woken again so
    far: the sum of their voluntary context switches. Each is a wake-up paid for in scheduling, and
    the count drifts far less than CPU time on a shared machine. */
std::optional<std::int64_t> processWakeups (int pid, int leaveOutThread = 0);

/** This thread's ID as /proc names it. */
int thisThreadId();
} // namespace ov::panelcost

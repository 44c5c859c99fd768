#pragma once

#include <cstdint>
#include <optional>
#include <string>

// CPU time spent so far, in nanoseconds: this process (all its threads), and another process by its
// ID (the X server), summed over its threads from /proc. Nothing when the other process cannot be read.
namespace ov::panelcost
{
std::int64_t thisProcessCpuNs();
std::optional<std::int64_t> processCpuNs (int pid);
} // namespace ov::panelcost

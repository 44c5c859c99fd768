#include "CpuClocks.h"

#include <ctime>
#include <dirent.h>
#include <fstream>

namespace ov::panelcost
{
std::int64_t thisProcessCpuNs()
{
    timespec now {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &now);
    return (std::int64_t) now.tv_sec * 1000000000 + now.tv_nsec;
}

// /proc/<pid>/task/<tid>/schedstat starts with the thread's time on a CPU in nanoseconds.
std::optional<std::int64_t> processCpuNs (int pid)
{
    const auto tasks = "/proc/" + std::to_string (pid) + "/task";
    DIR* folder = opendir (tasks.c_str());
    if (folder == nullptr)
        return std::nullopt;

    std::int64_t total = 0;
    while (const auto* entry = readdir (folder))
    {
        if (entry->d_name[0] == '.')
            continue;

        std::ifstream schedstat (tasks + "/" + entry->d_name + "/schedstat");
        std::int64_t onCpu = 0;
        if (schedstat >> onCpu)
            total += onCpu;
    }
    closedir (folder);
    return total;
}
} // namespace ov::panelcost

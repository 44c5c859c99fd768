#include "CpuClocks.h"

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sys/syscall.h>
#include <unistd.h>

namespace ov::panelcost
{
int thisThreadId()
{
    return (int) syscall (SYS_gettid);
}

// /proc/<pid>/task/<tid>/schedstat starts with the thread's time on a CPU in nanoseconds.
std::optional<std::int64_t> processCpuNs (int pid, int leaveOutThread)
{
    const auto tasks = "/proc/" + std::to_string (pid) + "/task";
    DIR* folder = opendir (tasks.c_str());
    if (folder == nullptr)
        return std::nullopt;

    std::int64_t total = 0;
    while (const auto* entry = readdir (folder))
    {
        if (entry->d_name[0] == '.' || std::atoi (entry->d_name) == leaveOutThread)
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

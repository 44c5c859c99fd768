/*
 * Adds up per-thread figures from Linux's /proc for a whole process. Both readers hand a small
 * parser to one shared walk over the task folder, which yields nothing only when that folder
 * cannot be opened.
 */
#include "CpuClocks.h"

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace ov::panelcost
{
int thisThreadId()
{
    return (int) syscall (SYS_gettid);
}

namespace
{
// Sums `readThread` over the process's threads in /proc/<pid>/task, less one.
template <typename ReadThread>
std::optional<std::int64_t> sumOverThreads (int pid, int leaveOutThread, ReadThread readThread)
{
    const auto tasks = "/proc/" + std::to_string (pid) + "/task";
    DIR* folder = opendir (tasks.c_str());
    if (folder == nullptr)
        return std::nullopt;

    std::int64_t total = 0;
    while (const auto* entry = readdir (folder))
    {
        // Skips "." and ".."; thread IDs are positive, so a leaveOutThread of 0 leaves none out.
        if (entry->d_name[0] == '.' || std::atoi (entry->d_name) == leaveOutThread)
            continue;

        total += readThread (tasks + "/" + entry->d_name);
    }
    closedir (folder);
    return total;
}
} // namespace

// /proc/<pid>/task/<tid>/schedstat starts with the thread's time on a CPU in nanoseconds.
std::optional<std::int64_t> processCpuNs (int pid, int leaveOutThread)
{
    return sumOverThreads (pid, leaveOutThread, [] (const std::string& task)
    {
        std::ifstream schedstat (task + "/schedstat");
        std::int64_t onCpu = 0;
        // A thread that ended after being listed has no file to read and adds 0.
        return schedstat >> onCpu ? onCpu : 0;
    });
}

std::optional<std::int64_t> processWakeups (int pid, int leaveOutThread)
{
    return sumOverThreads (pid, leaveOutThread, [] (const std::string& task)
    {
        std::ifstream status (task + "/status");
        const std::string key = "voluntary_ctxt_switches:";
        for (std::string line; std::getline (status, line);)
            if (line.rfind (key, 0) == 0)
                return (std::int64_t) std::atoll (line.c_str() + key.size());
        return (std::int64_t) 0;
    });
}

} // namespace ov::panelcost

#pragma once

#include <functional>
#include <optional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ov::test
{

// Runs `work` in a child process that may not open any more files, as a folder that takes no new file
// stops a save before it writes anything. Unlike folder permissions, the limit binds root as well, and
// the test process itself keeps its own. Returns what `work` returned, or nothing when the child could
// not be made or did not report.
inline std::optional<bool> runWithoutNewFiles (const std::function<bool()>& work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;

    if (child == 0)
    {
        const rlimit none { 0, 0 };
        if (::setrlimit (RLIMIT_NOFILE, &none) != 0)
            ::_exit (2);
        ::_exit (work() ? 1 : 0);
    }

    int status = 0;
    if (::waitpid (child, &status, 0) != child || ! WIFEXITED (status) || WEXITSTATUS (status) > 1)
        return std::nullopt;
    return WEXITSTATUS (status) == 1;
}

} // namespace ov::test

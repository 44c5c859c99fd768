#pragma once

#include "TestPlatform.h"

#include <functional>
#include <optional>

namespace ov::test
{

// Runs `work` in a child process that may not open any more files, as a folder that takes no new file
// stops a save before it writes anything. Unlike folder permissions, the limit binds root as well, and
// the test process itself keeps its own. Returns what `work` returned, or nothing when the child could
// not be made or did not report.
inline std::optional<bool> runWithoutNewFiles (const std::function<bool()>& work)
{
    return platform::runWithoutNewFiles (work);
}

} // namespace ov::test

#pragma once

#include "TestPlatform.h"

#include <cstdint>
#include <functional>

namespace ov::test
{

// Lowers the largest file size this process may write, as a full disk would stop a write part-way, and
// restores the previous limit when destroyed. Not every platform has such a limit (isActive() says).
class FileSizeLimit
{
public:
    explicit FileSizeLimit (std::uint64_t bytes) : restore (platform::lowerFileSizeLimit (bytes)) {}

    ~FileSizeLimit()
    {
        if (restore != nullptr)
            restore();
    }

    FileSizeLimit (const FileSizeLimit&) = delete;
    FileSizeLimit& operator= (const FileSizeLimit&) = delete;

    bool isActive() const noexcept { return restore != nullptr; }

private:
    std::function<void()> restore;
};

} // namespace ov::test

#pragma once

#include <csignal>

#include <sys/resource.h>

namespace ov::test
{

// Lowers the largest file size this process may write, as a full disk would stop a write part-way:
// writing past it fails with EFBIG (the signal that would normally end the process is ignored). Root
// is bound by it too, and it needs no privileges. Restores the previous limit when destroyed.
class FileSizeLimit
{
public:
    explicit FileSizeLimit (rlim_t bytes)
    {
        ::getrlimit (RLIMIT_FSIZE, &previous);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit lowered { bytes, previous.rlim_max };
        active = ::setrlimit (RLIMIT_FSIZE, &lowered) == 0;
    }

    ~FileSizeLimit()
    {
        ::setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

    FileSizeLimit (const FileSizeLimit&) = delete;
    FileSizeLimit& operator= (const FileSizeLimit&) = delete;

    bool isActive() const noexcept { return active; }

private:
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
    bool active = false;
};

} // namespace ov::test

/*
 * Answers the tests' questions about the process, its user and its folders with plain POSIX calls,
 * and makes changes that can be undone. pointHomeAt and lowerFileSizeLimit alter the whole process
 * and hand back a closure holding the earlier state, so the caller has to keep it and call it.
 * runWithoutNewFiles confines its change to a forked child, whose exit code carries the answer
 * back.
 */
#include "TestPlatform.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ov::test::platform
{
juce::int64 thisProcessId()
{
    return (juce::int64) ::getpid();
}

juce::int64 anotherRunningProcess()
{
    return (juce::int64) ::getppid(); // this one's parent
}

juce::String thisUserIdText()
{
    return juce::String ((juce::int64) ::getuid());
}

bool isPrivateToOwner (const juce::File& folder)
{
    struct stat info {};
    // The mask keeps the nine permission bits: mode 0700 passes, 0750 does not. A path that stat
    // cannot read counts as not private.
    return ::stat (folder.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & 0777) == 0700;
}

bool openToEveryone (const juce::File& folder)
{
    return ::chmod (folder.getFullPathName().toRawUTF8(), 0777) == 0;
}

std::optional<juce::String> environmentVariable (const char* name)
{
    if (const char* value = std::getenv (name))
        return juce::String::fromUTF8 (value);
    return std::nullopt;
}

void setEnvironmentVariable (const char* name, const juce::String& value)
{
    ::setenv (name, value.toRawUTF8(), 1);
}

void unsetEnvironmentVariable (const char* name)
{
    ::unsetenv (name);
}

const char* temporaryFolderVariable()
{
    return "TMPDIR";
}

juce::File makeUniqueFolder (const juce::File& parent, const juce::String& prefix)
{
    // mkdtemp writes the chosen name over the six X's, so it needs this writable copy, and path
    // holds the real name afterwards.
    auto path = parent.getChildFile (prefix + "-XXXXXX").getFullPathName().toStdString();
    if (::mkdtemp (path.data()) == nullptr)
        throw std::runtime_error ("could not make a temporary folder for " + prefix.toStdString());
    return juce::File (path);
}

// The documents folder is HOME/Documents when HOME holds no ~/.config/user-dirs.dirs.
std::function<void()> pointHomeAt (const juce::File& home)
{
    const auto previous = environmentVariable ("HOME");
    setEnvironmentVariable ("HOME", home.getFullPathName());
    return [previous]
    {
        if (previous.has_value())
            setEnvironmentVariable ("HOME", *previous);
        else
            unsetEnvironmentVariable ("HOME");
    };
}

bool makeFifo (const juce::File& file)
{
    return ::mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0;
}

// Writing past the limit fails with EFBIG (the signal that would normally end the process is ignored).
// Root is bound by it too, and it needs no privileges.
std::function<void()> lowerFileSizeLimit (std::uint64_t bytes)
{
    rlimit previous {};
    ::getrlimit (RLIMIT_FSIZE, &previous);
    const auto previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    // Only the soft limit drops; an unprivileged process could not raise a lowered hard limit
    // again in restore.
    const rlimit lowered { (rlim_t) bytes, previous.rlim_max };

    auto restore = [previous, previousHandler]
    {
        ::setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    };

    if (::setrlimit (RLIMIT_FSIZE, &lowered) == 0)
        return restore;

    // The signal is already ignored at this point, so its handler is put back even though the
    // limit never changed.
    restore();
    return {};
}

// Unlike folder permissions, the limit binds root as well, and the test process itself keeps its own.
std::optional<bool> runWithoutNewFiles (const std::function<bool()>& work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;

    // The child reports through its exit code alone: 1 for true, 0 for false, 2 when the limit
    // could not be set. _exit skips the exit handlers and buffered output copied from the parent.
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
} // namespace ov::test::platform

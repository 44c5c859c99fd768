/*
 * Implements the pattern folder's platform functions with Win32 calls. The user's security
 * identifier, read from the process token by thisUser, serves both the folder name text and the
 * folder's access list. Process checks go through a handle that closes itself.
 */
#include "PatternFolderPlatform.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <vector>

namespace ov::render::platform
{
namespace
{
struct HandleCloser
{
    void operator() (HANDLE handle) const noexcept { ::CloseHandle (handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// The token's user: its security identifier, in a buffer that holds it.
std::vector<BYTE> thisUser()
{
    HANDLE token = nullptr;
    if (! ::OpenProcessToken (::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};

    const UniqueHandle closer (token);
    // The first call has no buffer and is expected to fail; it only reports the size needed.
    DWORD size = 0;
    ::GetTokenInformation (token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer (size);

    if (size == 0 || ! ::GetTokenInformation (token, TokenUser, buffer.data(), size, &size))
        return {};

    return buffer;
}

// The returned pointer points into the buffer, so the vector must outlive every use of it. Null
// when the token could not be read.
PSID sidOf (std::vector<BYTE>& tokenUser)
{
    return tokenUser.empty() ? nullptr : reinterpret_cast<TOKEN_USER*> (tokenUser.data())->User.Sid;
}
} // namespace

juce::int64 thisProcessId()
{
    return (juce::int64) ::GetCurrentProcessId();
}

bool processIsRunning (juce::int64 processId)
{
    // A larger number would wrap in the cast to DWORD and name a different process: 4294967301
    // would become 5.
    if (processId <= 0 || processId > (juce::int64) MAXDWORD)
        return false;

    const UniqueHandle process (::OpenProcess (SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, (DWORD) processId));

    // A process of another user's that this one may not open still runs.
    if (process == nullptr)
        return ::GetLastError() == ERROR_ACCESS_DENIED;

    // A process handle is signalled once the process has ended, so a wait of zero length that
    // times out means it still runs. An ended process can still be opened while someone holds a
    // handle to it, so opening it proves nothing.
    return ::WaitForSingleObject (process.get(), 0) == WAIT_TIMEOUT;
}

juce::String userIdText()
{
    auto user = thisUser();
    LPWSTR text = nullptr;

    if (sidOf (user) == nullptr || ! ::ConvertSidToStringSidW (sidOf (user), &text))
        return juce::SystemStats::getLogonName();

    const juce::String result (text);
    ::LocalFree (text);
    return result;
}

bool makePrivateToOwner (const juce::File& folder)
{
    auto user = thisUser();
    if (sidOf (user) == nullptr)
        return false;

    // One entry, inherited by everything inside, and none from the folder's parent.
    EXPLICIT_ACCESSW access {};
    access.grfAccessPermissions = GENERIC_ALL;
    access.grfAccessMode = SET_ACCESS;
    access.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_USER;
    // With TRUSTEE_IS_SID this field carries the identifier's pointer, not a name.
    access.Trustee.ptstrName = static_cast<LPWSTR> (sidOf (user));

    PACL list = nullptr;
    // No old list is passed in, so the new one holds this entry alone. Windows allocates it, and
    // LocalFree releases it below.
    if (::SetEntriesInAclW (1, &access, nullptr, &list) != ERROR_SUCCESS)
        return false;

    auto path = folder.getFullPathName();
    // Only the access list is replaced; owner and group stay as they are. The protected flag stops
    // entries of the parent folder from being inherited.
    const auto status = ::SetNamedSecurityInfoW (const_cast<LPWSTR> (path.toWideCharPointer()), SE_FILE_OBJECT,
                                                 DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                                 nullptr, nullptr, list, nullptr);
    ::LocalFree (list);
    return status == ERROR_SUCCESS;
}
} // namespace ov::render::platform

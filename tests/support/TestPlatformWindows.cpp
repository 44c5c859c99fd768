/*
 * Gives the tests the same helpers through Win32, with access control lists in place of mode bits
 * and a security identifier in place of a user number. Pointing the home elsewhere rewrites a
 * registry value of the user: the old value is read first, the new one written, and the returned
 * closure writes the old one back, or deletes the value when there was none. Helpers that have no
 * counterpart here return false or an empty result, which callers have to handle.
 */
#include "TestPlatform.h"
#include "TestPlatformWindows.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <tlhelp32.h>

#include <stdexcept>
#include <vector>

namespace ov::test::platform
{
namespace
{
// Where the shell looks up the user's folders; "Personal" is the Documents folder.
constexpr const wchar_t* userShellFolders = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr const wchar_t* documentsValue = L"Personal";

// This user's security identifier, looked up by the account's name.
std::vector<BYTE> userSid()
{
    WCHAR name[256] {};
    DWORD nameLength = 256;
    // Room for the largest possible SID, so one lookup is enough. The vector keeps that full size
    // even when the SID is shorter; an empty vector means the lookup failed.
    std::vector<BYTE> sid (SECURITY_MAX_SID_SIZE);
    DWORD sidSize = (DWORD) sid.size();
    WCHAR domain[256] {};
    DWORD domainLength = 256;
    SID_NAME_USE use {};

    if (! ::GetUserNameW (name, &nameLength)
        || ! ::LookupAccountNameW (nullptr, name, sid.data(), &sidSize, domain, &domainLength, &use))
        return {};
    return sid;
}

// A registry value as raw bytes with its type, so that one of type REG_EXPAND_SZ goes back with
// its %VARIABLES% unexpanded and its type unchanged.
struct RegistryValue
{
    DWORD type = 0;
    std::vector<BYTE> data;
};

std::optional<RegistryValue> readValue (HKEY key, const wchar_t* name)
{
    DWORD type = 0, size = 0;
    // The first query only asks for the size in bytes, the second fills a buffer of that size.
    if (::RegQueryValueExW (key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;

    RegistryValue value { type, std::vector<BYTE> (size) };
    if (::RegQueryValueExW (key, name, nullptr, &type, value.data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void writeValue (const wchar_t* name, const RegistryValue& value)
{
    HKEY key = nullptr;
    // Creates the key when it is absent. A failure throws before any value has been touched.
    if (::RegCreateKeyExW (HKEY_CURRENT_USER, userShellFolders, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error ("could not open the user's shell folders in the registry");
    ::RegSetValueExW (key, name, 0, value.type, value.data.data(), (DWORD) value.data.size());
    ::RegCloseKey (key);
}

void deleteValue (const wchar_t* name)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW (HKEY_CURRENT_USER, userShellFolders, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS)
    {
        ::RegDeleteValueW (key, name);
        ::RegCloseKey (key);
    }
}

std::optional<RegistryValue> currentDocumentsValue()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW (HKEY_CURRENT_USER, userShellFolders, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    auto value = readValue (key, documentsValue);
    ::RegCloseKey (key);
    return value;
}

RegistryValue textValue (const juce::String& text)
{
    const auto* wide = text.toWideCharPointer();
    // The size is in bytes and includes the terminating null: for "C:\d" it is (4 + 1) * 2 = 10.
    const auto bytes = (text.length() + 1) * sizeof (wchar_t);
    return { REG_SZ, std::vector<BYTE> ((const BYTE*) wide, (const BYTE*) wide + bytes) };
}
} // namespace

juce::int64 thisProcessId()
{
    return (juce::int64) ::GetCurrentProcessId();
}

// The service control manager runs on every Windows (and in Wine); any other process will do.
juce::int64 anotherRunningProcess()
{
    const auto snapshot = ::CreateToolhelp32Snapshot (TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;

    PROCESSENTRY32W entry {};
    // Process32FirstW fails unless the structure's size is filled in beforehand.
    entry.dwSize = sizeof (entry);
    juce::int64 found = 0;

    for (auto more = ::Process32FirstW (snapshot, &entry); more; more = ::Process32NextW (snapshot, &entry))
    {
        // Skips this process, and the idle and System processes (0 and 4), which are not ordinary
        // programs.
        if (entry.th32ProcessID == ::GetCurrentProcessId() || entry.th32ProcessID <= 4)
            continue;
        // The first process that qualifies is kept as a fallback and services.exe replaces it when
        // met, so the order of the snapshot does not matter. With neither, the result stays 0.
        if (found == 0 || juce::String (entry.szExeFile).equalsIgnoreCase ("services.exe"))
            found = (juce::int64) entry.th32ProcessID;
    }

    ::CloseHandle (snapshot);
    return found;
}

juce::String thisUserIdText()
{
    auto sid = userSid();
    LPWSTR text = nullptr;
    if (sid.empty() || ! ::ConvertSidToStringSidW (sid.data(), &text))
        return {};
    // Copied into a JUCE string first, because the text belongs to the system's allocation that
    // LocalFree releases.
    const juce::String result (text);
    ::LocalFree (text);
    return result;
}

// Private here means a list that takes no entries from the parent folder and in which each entry
// allows this user. A single deny entry, or one for another account, gives false, and so does a
// failed lookup.
bool isPrivateToOwner (const juce::File& folder)
{
    auto sid = userSid();
    PACL list = nullptr;
    // The list points into this descriptor, so the descriptor may be freed only after the loop has
    // read the entries.
    PSECURITY_DESCRIPTOR descriptor = nullptr;

    if (sid.empty()
        || ::GetNamedSecurityInfoW (folder.getFullPathName().toWideCharPointer(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, &list, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;

    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    // A null list means that Windows grants everyone full access, so it is ruled out here, before
    // the loop reads AceCount.
    bool privateToOwner = list != nullptr && ::GetSecurityDescriptorControl (descriptor, &control, &revision)
                          && (control & SE_DACL_PROTECTED) != 0;

    for (DWORD i = 0; privateToOwner && i < list->AceCount; ++i)
    {
        void* ace = nullptr;
        privateToOwner = ::GetAce (list, i, &ace) && static_cast<ACE_HEADER*> (ace)->AceType == ACCESS_ALLOWED_ACE_TYPE
                         && ::EqualSid (&static_cast<ACCESS_ALLOWED_ACE*> (ace)->SidStart, sid.data());
    }

    ::LocalFree (descriptor);
    return privateToOwner;
}

bool openToEveryone (const juce::File& folder)
{
    EXPLICIT_ACCESSW access {};
    access.grfAccessPermissions = GENERIC_ALL;
    access.grfAccessMode = SET_ACCESS;
    access.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    access.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    access.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    access.Trustee.ptstrName = const_cast<LPWSTR> (L"EVERYONE");

    PACL list = nullptr;
    // No existing list is passed in, so the new one holds just the entry for everyone and replaces
    // what the folder had.
    if (::SetEntriesInAclW (1, &access, nullptr, &list) != ERROR_SUCCESS)
        return false;

    auto path = folder.getFullPathName();
    // The unprotected flag lets the parent's entries flow in again, which alone is enough to make
    // isPrivateToOwner return false afterwards.
    const auto status = ::SetNamedSecurityInfoW (const_cast<LPWSTR> (path.toWideCharPointer()), SE_FILE_OBJECT,
                                                 DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION,
                                                 nullptr, nullptr, list, nullptr);
    ::LocalFree (list);
    return status == ERROR_SUCCESS;
}

std::optional<juce::String> environmentVariable (const char* name)
{
    const juce::String wideName (name);
    // Without a buffer the call returns the length needed, terminating null included, so 0 can
    // stand for a variable that is not set.
    const auto length = ::GetEnvironmentVariableW (wideName.toWideCharPointer(), nullptr, 0);
    if (length == 0)
        return std::nullopt;

    std::vector<WCHAR> value (length);
    ::GetEnvironmentVariableW (wideName.toWideCharPointer(), value.data(), length);
    return juce::String (value.data());
}

// Through the C runtime, which passes the change on to the process's environment block, where the
// system and the programs this one starts read it.
void setEnvironmentVariable (const char* name, const juce::String& value)
{
    ::_wputenv_s (juce::String (name).toWideCharPointer(), value.toWideCharPointer());
}

void unsetEnvironmentVariable (const char* name)
{
    ::_wputenv_s (juce::String (name).toWideCharPointer(), L"");
}

// GetTempPath asks TMP first.
const char* temporaryFolderVariable()
{
    return "TMP";
}

juce::File makeUniqueFolder (const juce::File& parent, const juce::String& prefix)
{
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const auto candidate = parent.getChildFile (prefix + "-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        if (::CreateDirectoryW (candidate.getFullPathName().toWideCharPointer(), nullptr))
            return candidate;
        // CreateDirectoryW either makes the folder or fails, so a name another process took first
        // shows up as this error and a new random name is tried. Other errors, such as a missing
        // parent, would only repeat, so they end the loop and lead to the throw.
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    throw std::runtime_error ("could not make a temporary folder for " + prefix.toStdString());
}

// The registry is the user's, not the process's: test programs that set it do not run side by side
// (their CTest entries share a lock).
std::function<void()> setShellDocumentsFolder (const juce::String& path)
{
    // Read before the write, which would otherwise destroy the setting that the closure has to
    // restore.
    const auto previous = currentDocumentsValue();
    writeValue (documentsValue, textValue (path));
    return [previous]
    {
        if (previous.has_value())
            writeValue (documentsValue, *previous);
        else
            deleteValue (documentsValue);
    };
}

// The shell names the Documents folder from the user's shell folders in the registry, as a redirected
// Documents folder is set.
std::function<void()> pointHomeAt (const juce::File& home)
{
    // Only the registry value changes; the HOME variable is left as it was.
    return setShellDocumentsFolder (home.getChildFile ("Documents").getFullPathName());
}

// Windows' named pipes live outside the file system.
bool makeFifo (const juce::File&)
{
    return false;
}

// Windows has no limit of a process's own on the size of the files it writes.
std::function<void()> lowerFileSizeLimit (std::uint64_t)
{
    return {};
}

// Nor on the number of files a process may open.
std::optional<bool> runWithoutNewFiles (const std::function<bool()>&)
{
    return std::nullopt;
}
} // namespace ov::test::platform

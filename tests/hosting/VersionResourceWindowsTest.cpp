// The Windows plug-in file's version resource, as Explorer's Details and installers read it: the build's,
// or the installed copy the host test is pointed at.
#include "HostedPlugin.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Looks up one named string in the block for a single language and code page; a string that is
// absent there or has no length comes back empty, so the comparison fails under its name.
juce::String versionString (const std::vector<BYTE>& info, const juce::String& name)
{
    void* value = nullptr;
    UINT length = 0;
    const auto query = "\\StringFileInfo\\040904B0\\" + name;
    if (! ::VerQueryValueW (info.data(), query.toWideCharPointer(), &value, &length) || length == 0)
        return {};
    // The pointer leads into `info`, so the text is copied into a string of its own.
    return juce::String (static_cast<const wchar_t*> (value));
}
} // namespace

TEST (Vst3HostWindows, ThePlugInFileCarriesItsVersionResource)
{
    const auto file = ov::hosting::vst3FileUnderTest();
    const auto size = ::GetFileVersionInfoSizeW (file.toWideCharPointer(), nullptr);
    // Windows reports size 0 when it finds no version information, so the test stops before
    // reading into an empty buffer.
    ASSERT_GT (size, 0u) << file;
    std::vector<BYTE> info (size);
    ASSERT_TRUE (::GetFileVersionInfoW (file.toWideCharPointer(), 0, size, info.data()));

    const std::pair<const char*, const char*> expected[] {
        { "CompanyName", "Quillmoss" },
        { "FileDescription", "Orvik" },
        { "FileVersion", "1.1.0" },
        { "ProductName", "Orvik" },
        { "ProductVersion", "1.1.0" },
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ (versionString (info, name), juce::String (value)) << name;

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root block holds the binary version numbers, stored apart from the strings and so
    // checked separately. `fixed` points into `info`.
    ASSERT_TRUE (::VerQueryValueW (info.data(), L"\\", reinterpret_cast<void**> (&fixed), &length));
    // MAKELONG takes the low word first, and the major number is the high word: 1.2 would be
    // MAKELONG (2, 1).
    EXPECT_EQ (fixed->dwFileVersionMS, (DWORD) MAKELONG (1, 1)) << "1.1";
    EXPECT_EQ (fixed->dwFileVersionLS, (DWORD) MAKELONG (0, 0)) << ".0.0";
    EXPECT_EQ (fixed->dwFileType, (DWORD) VFT_DLL);
}

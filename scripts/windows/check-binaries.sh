#!/usr/bin/env bash
# Checks the Windows binaries of build-win/ as a Windows machine will load them: the plug-in file exports
# the VST3 entry points GetPluginFactory, InitDll and ExitDll, and the plug-in file and orvik-render.exe
# import only DLLs that every 64-bit Windows has (the C and C++ runtimes are linked in).
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() { echo "check-binaries.sh: $*" >&2; exit 1; }

plugin=build-win/plugin/Orvik_artefacts/Release/VST3/Orvik.vst3/Contents/x86_64-win/Orvik.vst3
render=build-win/tools/render/orvik-render.exe

# Windows' own DLLs (System32), matched without regard to case.
system_dlls="advapi32 comdlg32 dxgi gdi32 imm32 kernel32 msvcrt ole32 oleaut32 rpcrt4 shell32 shlwapi user32 version wininet winmm ws2_32 wsock32"

for binary in "$plugin" "$render"; do
    [ -f "$binary" ] || fail "$binary is not built"
    while read -r dll; do
        name="$(tr '[:upper:]' '[:lower:]' <<< "$dll")"
        [[ " $system_dlls " == *" ${name%.dll} "* ]] || fail "$binary imports $dll, which is not one of Windows' own DLLs"
    done < <(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\tDLL Name: //p')
done

exports="$(x86_64-w64-mingw32-objdump -p "$plugin" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\t\[ *[0-9]*\] //p' | sort | tr '\n' ' ')"
for entry in ExitDll GetPluginFactory InitDll; do
    [[ " $exports " == *" $entry "* ]] || fail "the plug-in file does not export $entry (it exports: $exports)"
done
echo "binaries: the plug-in exports ${exports% }; it and orvik-render.exe import only Windows' own DLLs"

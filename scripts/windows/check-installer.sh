#!/usr/bin/env bash
# Installs the Windows installer (build-win/Orvik-<version>-win64-setup.exe) silently into a fresh 64-bit
# Wine prefix, checks what it put where and what it registered, loads Orvik from the installed bundle in
# JUCE's VST3 host (the host tests' identity, version resource, notes, state and editor cases; SAVE on
# the panel writes a preset into the Wine user's Documents), runs the installed orvik-render,
# uninstalls silently and checks that nothing of the installation is left, in files or in the registry.
# Runs on the X display the caller provides (scripts/windows/check-under-wine.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$(pwd)"

fail() { echo "check-installer.sh: $*" >&2; exit 1; }

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-win/CMakeCache.txt)"
installer="build-win/Orvik-$version-win64-setup.exe"
[ -f "$installer" ] || { echo "check-installer.sh: no $installer (scripts/build-windows.sh)" >&2; exit 2; }

export WINEPREFIX="$root/build-win/wine-install-check"
export WINEDEBUG=-all
wine_run=scripts/windows/wine-run.sh
log="$(mktemp "${TMPDIR:-/tmp}/orvik-installer-check.XXXXXX")"
trap 'wineserver -k 2>/dev/null || true; rm -f "$log"' EXIT

bash scripts/windows/make-wine-prefix.sh "$WINEPREFIX"
# Each step's session is ended before the next look at the prefix's files and registry (Wine writes its
# registry files when the session ends).
end_session() { wineserver -w; }

drive_c="$WINEPREFIX/drive_c"
# The Wine user's own folder (beside the shared "Public").
user_documents="$(find "$drive_c/users" -mindepth 2 -maxdepth 2 -name Documents ! -path '*/Public/*' | head -1)"
bundle="$drive_c/Program Files/Common Files/VST3/Orvik.vst3"
program_folder="$drive_c/Program Files/Quillmoss/Orvik"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillmoss Orvik'

"$wine_run" "$installer" /S </dev/null >>"$log" 2>&1 || fail "the silent install failed"
end_session

for installed in "$bundle/Contents/x86_64-win/Orvik.vst3" "$program_folder/orvik-render.exe" \
                 "$program_folder/orvik-render.txt" "$program_folder/LICENSE.txt" "$program_folder/Uninstall.exe"; do
    [ -f "$installed" ] || fail "not installed: ${installed#"$drive_c/"}"
done
cmp -s build-win/package/Orvik.vst3/Contents/x86_64-win/Orvik.vst3 "$bundle/Contents/x86_64-win/Orvik.vst3" \
    || fail "the installed plug-in is not the one packed"

registered="$("$wine_run" reg query "$uninstall_key" </dev/null 2>/dev/null | tr -d '\r')"
end_session
for entry in 'DisplayName +REG_SZ +Orvik' "Publisher +REG_SZ +Quillmoss$" "DisplayVersion +REG_SZ +$version$" \
             'UninstallString +REG_SZ +"C:\\Program Files\\Quillmoss\\Orvik\\Uninstall.exe"$' \
             'QuietUninstallString +REG_SZ +.*Uninstall.exe" /S$'; do
    grep -Eq "^ +$entry" <<< "$registered" || fail "Add/Remove Programs entry lacks '$entry':"$'\n'"$registered"
done

# The installed plug-in in JUCE's host, as a musician's host loads it.
ORVIK_HOSTED_VST3='C:\Program Files\Common Files\VST3\Orvik.vst3\Contents\x86_64-win\Orvik.vst3' \
    "$wine_run" build-win/tests/hosting/orvik_host_tests.exe \
    --gtest_filter='Vst3Host.*:Vst3HostWindows.*:Formats/HostEditor.*:Formats/HostEditorReports.TheSaveKey*' </dev/null >"$log" 2>&1 \
    || { cat "$log"; fail "the installed plug-in failed in the host"; }
echo "installed plug-in in the host: $(grep -E '^\[  PASSED  \]' "$log" | tr -s ' ')"
"$wine_run" 'C:\Program Files\Quillmoss\Orvik\orvik-render.exe' --program 7 </dev/null 2>&1 | tr -d '\r' \
    | grep -qx 'program 7 "Pentatonic Rain": 4 bars of 4/4 at 120 bpm, 146 notes' || fail "the installed orvik-render did not run"
end_session

presets=("$user_documents"/Quillmoss/Orvik/Presets/*.orvik)
[ -f "${presets[0]}" ] || fail "the preset saved on the panel is not in the Wine user's Documents\\Quillmoss\\Orvik\\Presets"
if grep -qv $'\r$' "${presets[0]}"; then fail "${presets[0]} has lines that do not end with CR LF"; fi

"$wine_run" 'C:\Program Files\Quillmoss\Orvik\Uninstall.exe' /S </dev/null >>"$log" 2>&1 || fail "the silent uninstall failed"
end_session # the uninstaller runs on from a copy of itself; the session ends when it has finished

# What is left of Orvik: the musician's own presets stay; nothing of the installation may.
left="$(cd "$drive_c" && find . -iname '*orvik*' -o -iname '*quillmoss*' | grep -v "^./users/[^/]*/Documents/Quillmoss" || true)"
[ -z "$left" ] || fail "left after uninstalling:"$'\n'"$left"
if grep -iq 'orvik\|quillmoss' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg"; then
    fail "left in the registry: $(grep -i 'orvik\|quillmoss' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" | head -5)"
fi
echo "installer: installed, loaded in the host, preset saved with CR LF, uninstalled without a trace (the user's presets stay)"

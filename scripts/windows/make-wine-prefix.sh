#!/usr/bin/env bash
# Makes a fresh 64-bit Wine prefix for the Windows checks, replacing any at that path. Wine links the
# Windows user's Documents, Desktop and the like to folders of the machine's own user (to $HOME where it
# has no XDG folders); here they are folders of the prefix, as on a Windows machine, so that nothing a
# check writes there lands outside it. Its windows are not handed to an X window manager: there is none
# on the checks' virtual X server, and Wine waits two seconds for one whenever a window closes. The new
# session is started outside any pipe and ended again.
#
#   scripts/windows/make-wine-prefix.sh PREFIX
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: make-wine-prefix.sh PREFIX" >&2; exit 2; }
cd "$(dirname "$0")/../.."

export WINEPREFIX="$(realpath -m "$1")"
rm -rf "$WINEPREFIX"
scripts/windows/wine-run.sh wineboot -i </dev/null >/dev/null 2>&1
scripts/windows/wine-run.sh reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
wineserver -w

for link in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$link" ]; then
        rm "$link"
        mkdir "$link"
    fi
done

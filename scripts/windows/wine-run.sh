#!/usr/bin/env bash
# Runs a Windows program under 64-bit Wine, in the Wine prefix of the Windows build's checks
# (WINEPREFIX, by default build-win/wine-prefix), quietly. Wine makes the prefix on first use.
#
#   scripts/windows/wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$root/build-win/wine-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No prompts to install Wine's .NET and HTML engines into a new prefix (nothing here uses them), and no
# menu entries or file types of the machine's own user made for the programs run here.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
exec wine "$@"

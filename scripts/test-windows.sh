#!/usr/bin/env bash
# The Windows stage of the test command: builds the Windows binaries (scripts/build-windows.sh) and
# checks what they export and import (scripts/windows/check-binaries.sh), then, under 64-bit Wine on one
# virtual X server (scripts/windows/check-under-wine.sh): the test suite by CTest, orvik-render.exe
# against the Linux orvik-render over the renders of scripts/compare-renders.sh, the panel against the
# Linux build's, and the installer in a fresh Wine prefix. Needs the Linux build in ./build
# (scripts/build.sh), whose orvik-render and orvik-snapshot are the references. Prints what each part
# took.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}"

for reference in build/tools/render/orvik-render build/tools/snapshot/orvik-snapshot; do
    [ -x "$reference" ] || { echo "test-windows.sh: $reference is not built (scripts/build.sh)" >&2; exit 2; }
done

# As in the Linux build, JUCE's module sources compile with warnings off, so any warning is about
# Orvik's own code, and fails the stage.
start=$SECONDS
mkdir -p build-win
bash scripts/build-windows.sh 2>&1 | tee build-win/windows-build.log
bash scripts/check-no-warnings.sh build-win/windows-build.log "Windows build"
bash scripts/windows/check-binaries.sh
echo "== Windows build: $((SECONDS - start)) s"

# Every Windows program of one Wine session must use the same X display.
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash scripts/windows/check-under-wine.sh

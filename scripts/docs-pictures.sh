#!/usr/bin/env bash
# Draws the pictures of the README and the manual again (docs/panel-1.0.png, docs/manual/*.png) from the
# current sources, for a panel that has changed. Look at them before committing them: the test suite fails
# while a committed picture differs from what the build draws (tests/tools/snapshot/DocsPicturesTest.cpp).
# The scenes and the parts of the panel they show are the table in tools/snapshot/DocsPictures.cpp.
# Usage: scripts/docs-pictures.sh   (builds orvik-snapshot in ./build first; ORVIK_JOBS as for build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

log=$(mktemp)
trap 'rm -f "$log"' EXIT

if ! bash scripts/build.sh orvik-snapshot > "$log" 2>&1; then
    cat "$log"
    exit 1
fi

xvfb-run -a build/tools/snapshot/orvik-snapshot --docs docs

#!/usr/bin/env bash
# Configures and builds Orvik (plug-in, tools, tests, benchmarks) in ./build, Release.
# Usage: scripts/build.sh [TARGET...]   builds the targets named, or every one
#        scripts/build.sh --configure   configures only
# ORVIK_JOBS sets how many compilers run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release

if [[ "${1:-}" == "--configure" ]]; then
    exit 0
fi

ninja -C build -j"${ORVIK_JOBS:-$(nproc)}" "$@"

#!/usr/bin/env bash
# Configures and builds Orvik (plug-in, tools, tests, benchmarks) in ./build, Release.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
ninja -C build -j"$(nproc)" "$@"

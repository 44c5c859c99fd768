#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

# ccache may reuse objects compiled in another checkout of the same tree.
export CCACHE_BASEDIR="$(pwd)"

bash scripts/install-deps.sh
bash scripts/build.sh

# Hostile input: each libFuzzer target (own clang build with sanitizers) runs for a bounded time from
# the committed seed corpus.
bash tests/fuzz/run-fuzzers.sh 60

ctest --test-dir build --output-on-failure -j2 --timeout 600

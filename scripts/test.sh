#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test: the suite on the Release build, the
# Debian package (built, installed, tried and removed: scripts/check-deb.sh), the Windows build under Wine
# (its suite, its notes against Linux's, its installer: scripts/test-windows.sh), then the sanitizer
# stages (ThreadSanitizer, and AddressSanitizer + UndefinedBehaviorSanitizer for the whole suite and the
# fuzzers; scripts/test-sanitizers.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

# ccache may reuse objects compiled in another checkout of the same tree.
export CCACHE_BASEDIR="$(pwd)"

start=$SECONDS
bash scripts/install-deps.sh
echo "== dependencies: $((SECONDS - start)) s"

bash scripts/check-layers.sh

start=$SECONDS
bash scripts/build.sh
echo "== Release build: $((SECONDS - start)) s"

start=$SECONDS
ctest --test-dir build --output-on-failure -j2 --timeout 600
echo "== test suite: $((SECONDS - start)) s"

start=$SECONDS
bash scripts/check-deb.sh
echo "== Debian package: $((SECONDS - start)) s"

start=$SECONDS
bash scripts/test-windows.sh
echo "== Windows stage: $((SECONDS - start)) s"

bash scripts/test-sanitizers.sh 60

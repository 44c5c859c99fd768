#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test: the layers' include direction and the
# documents' links and commands first, then the suite on the Release build, the README's main job, the
# Debian package (built, installed, tried and removed: scripts/check-deb.sh), the Windows build under Wine
# (its suite, its notes against Linux's, its installer: scripts/test-windows.sh), then the sanitizer
# stages (ThreadSanitizer, and AddressSanitizer + UndefinedBehaviorSanitizer for the whole suite and the
# fuzzers; scripts/test-sanitizers.sh). Prints what each stage took; a stage that fails shows its output.
set -euo pipefail
cd "$(dirname "$0")/.."

# ccache may reuse objects compiled in another checkout of the same tree.
export CCACHE_BASEDIR="$(pwd)"

start=$SECONDS
bash scripts/install-deps.sh
echo "== dependencies: $((SECONDS - start)) s"

start=$SECONDS
bash scripts/check-layers.sh
echo "== layers: $((SECONDS - start)) s"

# Every relative link of the README and docs/ leads to a file, and the README's two commands are the
# ones this script and .ci/run run.
start=$SECONDS
python3 scripts/check_docs.py
echo "== documents' links and commands: $((SECONDS - start)) s"

# Orvik's own code builds without a warning (JUCE's module sources compile with warnings off), so any
# warning in the build is a fault of this tree.
start=$SECONDS
mkdir -p build
bash scripts/build.sh 2>&1 | tee build/release-build.log
bash scripts/check-no-warnings.sh build/release-build.log "Release build"
echo "== Release build: $((SECONDS - start)) s"

start=$SECONDS
ctest --test-dir build --output-on-failure -j2 --timeout 600
echo "== test suite: $((SECONDS - start)) s"

# The README's main job, as a newcomer runs it.
start=$SECONDS
bash scripts/render-demo.sh 7
echo "== main job (render-demo.sh): $((SECONDS - start)) s"

start=$SECONDS
bash scripts/check-deb.sh
echo "== Debian package: $((SECONDS - start)) s"

start=$SECONDS
bash scripts/test-windows.sh
echo "== Windows stage: $((SECONDS - start)) s"

bash scripts/test-sanitizers.sh 60

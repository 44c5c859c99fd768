#!/usr/bin/env bash
# Builds Orvik for 64-bit Windows in ./build-win, cross-compiled with MinGW-w64 from Debian's JUCE: the
# VST3 bundle (build-win/plugin/Orvik_artefacts/Release/VST3/Orvik.vst3, its plug-in file in
# Contents/x86_64-win), orvik-render.exe, the test programs, and then the installer and the zip
# (scripts/windows/package-windows.sh). Run as root on a fresh Debian 12 machine it first installs what
# it needs (scripts/install-windows-deps.sh) and builds libpng and libjpeg-turbo from Debian's source
# packages with the same compiler. Arguments go to ninja (targets); with any, nothing is packed.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}"
jobs="${ORVIK_JOBS:-$(nproc)}"

bash scripts/install-windows-deps.sh

toolchain="$(pwd)/cmake/toolchains/mingw-w64-x86_64.cmake"
ORVIK_JOBS="$jobs" bash scripts/windows/build-image-libraries.sh "$toolchain" build-win/deps build-win/deps-work

# Debian's JUCE package configuration, which a build for another system does not look for by itself.
juce_dir="$(dirname "$(ls /usr/lib/*/cmake/JUCE-*/JUCEConfig.cmake | head -1)")"

cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DORVIK_WINDOWS_DEPS="$(pwd)/build-win/deps" \
    -DJUCE_DIR="$juce_dir" \
    -DORVIK_BUILD_BENCHMARKS=OFF >/dev/null
ninja -C build-win -j"$jobs" "$@"

if [ $# -eq 0 ]; then
    bash scripts/windows/package-windows.sh
fi

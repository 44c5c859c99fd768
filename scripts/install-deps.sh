#!/usr/bin/env bash
# Installs everything Orvik needs to build, test and render on a fresh Debian 12 machine (run as root).
# ardour (with its bundled LV2 synth), x42-plugins and lilv-utils are the real host and LV2 peers the
# plug-in is tested in; python3 compares the notes played there. libxtst6 moves the X server's pointer
# and keyboard in the test that uses the editor as a user would.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache git
    juce-modules-source
    libgtest-dev googletest libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth libxtst6
    fontconfig-config fonts-dejavu-core fonts-roboto-unhinted fonts-jetbrains-mono
    ardour x42-plugins lilv-utils python3
    dpkg-dev man-db
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

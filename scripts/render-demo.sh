#!/usr/bin/env bash
# Installs the dependencies, builds orvik-render and renders a factory program to a MIDI file.
# Usage: scripts/render-demo.sh [PROGRAM 0..14] [BARS]
set -euo pipefail
cd "$(dirname "$0")/.."

program="${1:-0}"
bars="${2:-8}"

bash scripts/install-deps.sh
bash scripts/build.sh orvik-render Orvik_VST3

mkdir -p out
out="out/orvik-program-${program}.mid"
build/tools/render/orvik-render --program "$program" --bars "$bars" --out "$out"
echo "MIDI file: $(pwd)/${out}"
echo "VST3 bundle: $(pwd)/build/plugin/Orvik_artefacts/Release/VST3/Orvik.vst3"

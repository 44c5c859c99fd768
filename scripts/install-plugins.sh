#!/usr/bin/env bash
# Copies the built plug-ins into the current user's plug-in folders, replacing older copies:
# Orvik.vst3 into ~/.vst3 and Orvik.lv2 into ~/.lv2. Build first (scripts/build.sh).
#
# Usage: scripts/install-plugins.sh [build-dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

artefacts="${1:-build}/plugin/Orvik_artefacts/Release"
vst3="$artefacts/VST3/Orvik.vst3"
lv2="$artefacts/LV2/Orvik.lv2"

for bundle in "$vst3" "$lv2"; do
    if [ ! -d "$bundle" ]; then
        echo "install-plugins.sh: no $bundle; build first (scripts/build.sh)" >&2
        exit 2
    fi
done

mkdir -p "$HOME/.vst3" "$HOME/.lv2"
rm -rf "$HOME/.vst3/Orvik.vst3" "$HOME/.lv2/Orvik.lv2"
cp -r "$vst3" "$HOME/.vst3/"
cp -r "$lv2" "$HOME/.lv2/"
echo "installed $HOME/.vst3/Orvik.vst3 and $HOME/.lv2/Orvik.lv2 (LV2 URI https://quillmoss.invalid/plugins/orvik)"

#!/usr/bin/env bash
# Checks that the plug-in's layers include one way only:
#   engine <- programs <- plugin (the processor) <- render <- ui <- plugin/PluginEntry.cpp
# A file of a layer may include its own folder and the folders of the layers below it. The build enforces
# the same (each layer's include path shows only those folders); this names the offending line at once.
# tools/, tests/ and benchmarks/ stand beside the layers and may include any of them.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
    [engine]="engine"
    [programs]="engine programs"
    [plugin]="engine programs plugin"
    [render]="engine programs plugin render"
    [ui]="engine programs plugin render ui"
)
layers="engine programs plugin render ui"
entry_file="plugin/PluginEntry.cpp"

status=0
for layer in $layers; do
    while IFS= read -r -d '' file; do
        [[ "$file" == "$entry_file" ]] && continue
        while IFS=: read -r line folder; do
            if [[ " ${allowed[$layer]} " != *" $folder "* ]]; then
                echo "$file:$line: the $layer layer includes $folder/, a layer above it"
                status=1
            fi
        done < <(grep -nE '^\s*#\s*include\s*"[a-z]+/' "$file" \
                 | sed -E 's/^([0-9]+):\s*#\s*include\s*"([a-z]+)\/.*/\1:\2/' \
                 | grep -E ":($(tr ' ' '|' <<< "$layers"))\$" || true)
        if grep -nE '^\s*#\s*include\s*"[^"]*\.\./' "$file"; then
            echo "$file: includes by a relative path out of its folder; name the layer's folder instead"
            status=1
        fi
    done < <(find "$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done

if [[ $status -eq 0 ]]; then
    echo "layers: every include points down"
fi
exit $status

#!/usr/bin/env bash
# Installs the dependencies, builds orvik-render and the VST3 plug-in, and renders a factory program to a
# Standard MIDI File in out/. Prints one line per stage; what the stages print goes to build/render-demo.log,
# and a stage that fails shows its own output (a build from its first failed command on).
# Usage: scripts/render-demo.sh [PROGRAM 0..14] [BARS]   (ORVIK_JOBS as for build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

program="${1:-0}"
bars="${2:-8}"
render=build/tools/render/orvik-render
midi="out/orvik-program-${program}.mid"

mkdir -p build out
log="$(pwd)/build/render-demo.log"
: > "$log"

# Where a build stands, from ninja's numbered lines in its output: "done/total" of the last one.
build_progress() {
    sed -nE 's/^\[([0-9]+\/[0-9]+)\].*/\1/p' "$1" | tail -n 1
}

# Runs a stage's command with its output in a file. On a terminal, the stage's line shows a build's
# progress as it goes.
run_quietly() {
    local line="$1" output="$2" pid progress
    shift 2

    if [[ ! -t 1 ]]; then
        "$@" > "$output" 2>&1
        return
    fi

    "$@" > "$output" 2>&1 &
    pid=$!
    while kill -0 "$pid" 2> /dev/null; do
        sleep 1
        progress=$(build_progress "$output")
        if [[ -n "$progress" ]]; then
            printf '\r%s [%s] ' "$line" "$progress"
        fi
    done
    wait "$pid"
}

# stage TITLE COMMAND...: runs the command with its output in the log, and says how it went.
stage() {
    local line="$1 ..." start=$SECONDS output status steps
    shift
    output=$(mktemp)
    printf '%s ' "$line"

    if run_quietly "$line" "$output" "$@"; then
        steps=$(build_progress "$output")
        cat "$output" >> "$log"
        rm -f "$output"
        [[ -t 1 ]] && printf '\r%s \033[K' "$line"
        echo "done (${steps:+${steps#*/} build steps, }$((SECONDS - start)) s)"
        return 0
    else
        status=$?
    fi

    cat "$output" >> "$log"
    [[ -t 1 ]] && printf '\r%s \033[K' "$line"
    echo "failed:"
    if grep -q '^FAILED: ' "$output"; then
        sed -n '/^FAILED: /,$p' "$output"
    else
        cat "$output"
    fi
    rm -f "$output"
    echo "Full output: $log"
    exit "$status"
}

stage "Installing what the build needs" bash scripts/install-deps.sh
stage "Configuring the build" bash scripts/build.sh --configure
stage "Building orvik-render and the VST3 plug-in" bash scripts/build.sh orvik-render Orvik_VST3
stage "Rendering program $program, $bars bars" "$render" --program "$program" --bars "$bars" --out "$midi"

"$render" --program "$program" --bars "$bars"
echo "MIDI file:   $(pwd)/$midi"
echo "To hear it:  put it on a MIDI track with a synth in your DAW, or play it with a General MIDI player:"
echo "             sudo apt-get install timidity && timidity $midi"
echo "Plug-in:     $(pwd)/build/plugin/Orvik_artefacts/Release/VST3/Orvik.vst3 (bash scripts/install-plugins.sh)"
echo "Full output: $log"

#!/usr/bin/env bash
# Plays the plug-in in headless Ardour (Dummy backend) and compares the notes it writes with what
# orvik-render predicts for the same program and tempo. See --help.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
exit_skip=77

usage() {
    cat <<'USAGE'
run-ardour-check.sh [options]
  --render FILE         orvik-render, which predicts the notes (default: build/tools/render/orvik-render)
  --plugin TYPE:ID      plug-in to load, as Ardour names it: VST3:NAME or LV2:URI (default: VST3:Orvik)
  --bundle PATH         the plug-in's bundle, indexed or put on the search path for Ardour
                        (default: build/plugin/Orvik_artefacts/Release/VST3/Orvik.vst3)
  --settings LIST       BLOCK@BPM settings to roll, space separated
                        (default: "128@120 1024@120 128@97 1024@97")
  --seconds S           length of each roll in wall-clock seconds (default: 4)
  --measure             measurement mode: a table row per setting instead of a check; default
                        settings "128@120 256@120 512@120 1024@120 1024@97"
  --keep DIR            keep sessions, captures, predictions and Ardour's output in DIR
Exits 0 when every setting passes, 1 when one fails, 2 on bad arguments, 77 when ardour7-lua is not
installed.
USAGE
}

die() { echo "run-ardour-check.sh: $*" >&2; exit 2; }

render=build/tools/render/orvik-render
plugin="VST3:Orvik"
bundle=build/plugin/Orvik_artefacts/Release/VST3/Orvik.vst3
settings=""
seconds=4
measure=0
keep=""

while [ $# -gt 0 ]; do
    case "$1" in
        --render) render="${2:?--render needs a file}"; shift 2 ;;
        --plugin) plugin="${2:?--plugin needs TYPE:ID}"; shift 2 ;;
        --bundle) bundle="${2:?--bundle needs a path}"; shift 2 ;;
        --settings) settings="${2:?--settings needs a list}"; shift 2 ;;
        --seconds) seconds="${2:?--seconds needs a number}"; shift 2 ;;
        --measure) measure=1; shift ;;
        --keep) keep="${2:?--keep needs a folder}"; shift 2 ;;
        --help) usage; exit 0 ;;
        *) die "unknown option '$1'" ;;
    esac
done

plugin_type="${plugin%%:*}"
plugin_id="${plugin#*:}"
[[ "$plugin_type" =~ ^(VST3|LV2)$ && -n "$plugin_id" && "$plugin_id" != "$plugin" ]] \
    || die "--plugin takes VST3:NAME or LV2:URI, not '$plugin'"
[[ "$seconds" =~ ^[0-9]*\.?[0-9]+$ && "$seconds" =~ [1-9] ]] \
    || die "--seconds takes a positive number, not '$seconds'"
if [ -z "$settings" ]; then
    if [ $measure = 1 ]; then settings="128@120 256@120 512@120 1024@120 1024@97"
    else settings="128@120 1024@120 128@97 1024@97"; fi
fi
for setting in $settings; do
    [[ "$setting" =~ ^[1-9][0-9]*@[1-9][0-9]*(\.[0-9]+)?$ ]] || die "a setting is BLOCK@BPM, not '$setting'"
done

if ! command -v ardour7-lua >/dev/null; then
    echo "ardour7-lua is not installed (Debian package 'ardour'); skipping"
    exit $exit_skip
fi

[ -x "$render" ] || die "cannot run '$render' (build orvik-render first)"
[ -d "$bundle" ] || die "no plug-in bundle '$bundle' (build the plug-in first)"
render="$(cd "$(dirname "$render")" && pwd)/$(basename "$render")"
bundle="$(cd "$bundle" && pwd)"

# Everything Ardour writes (configuration, plug-in cache, sessions) stays in a scratch folder.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/orvik-ardour.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
work="${keep:-$scratch}"
mkdir -p "$work"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
       XDG_DATA_HOME="$scratch/data"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/ardour7/scripts" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
# Ardour finds Lua DSP scripts only in its scripts folders, and only those present at start-up.
cp "$here/midi-tap.lua" "$XDG_CONFIG_HOME/ardour7/scripts/"

case "$plugin_type" in
    VST3)
        # Ardour loads only VST3 bundles its scanner has indexed, from its VST3 path.
        LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -q -f "$bundle" \
            || die "Ardour's VST3 scanner failed on $bundle"
        export ORVIK_VST3_PATH="$(dirname "$bundle")" ;;
    LV2)
        # LV2_PATH replaces the default search path, which holds the synth after the plug-in.
        export LV2_PATH="$(dirname "$bundle"):/usr/lib/lv2" ;;
esac

if [ $measure = 1 ]; then
    echo "| Buffer @ tempo | Blocks | Host position > 0.0001 q behind | Blocks that looked like a jump | Notes cut short | Notes doubled | Notes missing |"
    echo "|---|---|---|---|---|---|---|"
fi

failed=0
for setting in $settings; do
    period="${setting%@*}" bpm="${setting#*@}"
    name="roll-${period}-${bpm}"
    label="$period @ $bpm"

    ardour7-lua "$here/roll.lua" "$work/$name" "$work/$name.capture" "$plugin_type" "$plugin_id" \
        "$bpm" "$period" "$seconds" >"$work/$name.log" 2>&1 \
        || { echo "$label: Ardour failed:"; tail -n 20 "$work/$name.log"; failed=1; continue; }

    # The predictions cover the roll with room to spare; the comparison cuts them at the roll's end.
    # One with an exact host (the notes as they should sound), one with Ardour's rounding and pre-roll
    # simulated (its output to the sample).
    beats=$(python3 -c "import math; print(math.ceil($seconds * $bpm / 60) + 4)")
    predict=("$render" --program 0 --bpm "$bpm" --block "$period" --beats "$beats" --events)
    "${predict[@]}" >"$work/$name.expected"
    preroll=$(python3 "$here/compare_notes.py" "$work/$name.capture" --preroll)
    "${predict[@]}" --ppq-resolution 1920 --preroll "$preroll" >"$work/$name.simulated"

    mode=(--host-render "$work/$name.simulated")
    [ $measure = 1 ] && mode=(--measure)
    python3 "$here/compare_notes.py" "$work/$name.capture" "$work/$name.expected" --label "$label" \
        "${mode[@]}" || failed=1
done

exit $failed

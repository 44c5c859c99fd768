#!/usr/bin/env bash
# The session round trip in headless Ardour (Dummy backend), for the VST3 and the LV2 build side by
# side: Orvik's key changed through Ardour's control, the session saved, one score step changed in the
# state the session holds, the session reloaded in a fresh Ardour, the key read back, a roll compared
# with orvik-render's notes for that state, and the state the plug-ins save again compared. See --help.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
exit_skip=77
source "$here/ardour-env.sh"

usage() {
    cat <<'USAGE'
run-state-check.sh [options]
  --render FILE         orvik-render, which predicts the notes (default: build/tools/render/orvik-render)
  --vst3 PATH           the VST3 bundle (default: build/plugin/Orvik_artefacts/Release/VST3/Orvik.vst3)
  --lv2 PATH            the LV2 bundle (default: build/plugin/Orvik_artefacts/Release/LV2/Orvik.lv2)
  --lv2-uri URI         the LV2 plug-in's URI (default: https://quillmoss.invalid/plugins/orvik)
  --keep DIR            keep the session, states, captures, predictions and Ardour's output in DIR
Exits 0 when both formats' state came back, 1 when not, 2 on bad arguments, 77 when ardour7-lua is not
installed.
USAGE
}

die() { echo "run-state-check.sh: $*" >&2; exit 2; }

render=build/tools/render/orvik-render
vst3=build/plugin/Orvik_artefacts/Release/VST3/Orvik.vst3
lv2=build/plugin/Orvik_artefacts/Release/LV2/Orvik.lv2
lv2_uri="https://quillmoss.invalid/plugins/orvik"
keep=""

while [ $# -gt 0 ]; do
    case "$1" in
        --render) render="${2:?--render needs a file}"; shift 2 ;;
        --vst3) vst3="${2:?--vst3 needs a path}"; shift 2 ;;
        --lv2) lv2="${2:?--lv2 needs a path}"; shift 2 ;;
        --lv2-uri) lv2_uri="${2:?--lv2-uri needs a URI}"; shift 2 ;;
        --keep) keep="${2:?--keep needs a folder}"; shift 2 ;;
        --help) usage; exit 0 ;;
        *) die "unknown option '$1'" ;;
    esac
done

if ! command -v ardour7-lua >/dev/null; then
    echo "ardour7-lua is not installed (Debian package 'ardour'); skipping"
    exit $exit_skip
fi

[ -x "$render" ] || die "cannot run '$render' (build orvik-render first)"
render="$(cd "$(dirname "$render")" && pwd)/$(basename "$render")"
vst3="$(absolute_bundle "$vst3")"
lv2="$(absolute_bundle "$lv2")"
ardour_env_setup "$vst3" "$lv2" || exit 1
work="${keep:-$scratch}"
mkdir -p "$work"
session="$work/session"
rm -rf "$session"

# The changes: key F (5 of the 12 keys C..B; a VST3 host states it as 5/11) and one score step.
bpm=120 period=1024 seconds=4 key=5
key_normalised=$(python3 -c "print(5 / 11)")
formats=(VST3 LV2)

ardour7-lua "$here/state-save.lua" "$session" "$bpm" "$key" "$key_normalised" VST3:Orvik "LV2:$lv2_uri" \
    >"$work/save.log" 2>&1 || { echo "Ardour failed to make and save the session:"; tail -n 20 "$work/save.log"; exit 1; }

failed=0
for format in "${formats[@]}"; do
    python3 "$here/session_state.py" extract "$session/state.ardour" "$format" >"$work/$format.saved.xml"
    echo "$format: key set to $(sed -n "s/^$format key //p" "$work/save.log") through Ardour;" \
         "$(python3 "$here/session_state.py" change-step "$session/state.ardour" "$format" "$work/$format.changed.xml")" \
         "in the saved session"
done

ardour7-lua "$here/state-reload.lua" "$session" "$work/reload" "$period" "$seconds" "$bpm" "${formats[@]}" \
    >"$work/reload.log" 2>&1 || { echo "Ardour failed to reload the session:"; tail -n 20 "$work/reload.log"; exit 1; }

beats=$(python3 -c "import math; print(math.ceil($seconds * $bpm / 60) + 4)")
for format in "${formats[@]}"; do
    capture="$work/reload.$format.capture"
    read_back=$(sed -n 's/^key //p' "$capture")
    if [ "$format" = VST3 ]; then
        if python3 -c "import sys; sys.exit(abs(float('$read_back') - $key_normalised) > 1e-6)"; then
            echo "$format: key read back through Ardour after the reload: $read_back"
        else
            echo "$format: FAIL: key read back through Ardour after the reload: $read_back, expected $key_normalised"
            failed=1
        fi
    else
        # Ardour 7.3 saves no value for an LV2 property's control and sets that control only from its own
        # side: the patch:Set messages in which the plug-in reports its restored parameters (all of them,
        # in its first block after the restore) reach Ardour's plug-in object, not the control. So the
        # control reads 0 after a reload; the plug-in's notes and the state it saves again show the key.
        echo "$format: key as Ardour's property control shows it after the reload: $read_back" \
             "(not a check: Ardour's LV2 property controls do not take the plug-in's reported values)"
        echo "  the session holds that control as $(grep -o '<Controllable name="property-[^"]*:root"[^>]*>' \
             "$session/state.ardour" | head -n 1)"
    fi

    # The notes of the reloaded session are those of the changed state, to the sample as the host
    # simulation gives them; not those of the state before the step changed, nor those of the changed
    # state with the key back at C.
    preroll=$(python3 "$here/compare_notes.py" "$capture" --preroll)
    simulation=()
    [ "$format" = VST3 ] && simulation=(--ppq-resolution 1920)
    predict() { # NAME STATE_XML [orvik-render options]
        local name="$1" state="$2"; shift 2
        local p=("$render" --preset "$state" "$@" --bpm "$bpm" --block "$period" --beats "$beats" --events)
        "${p[@]}" >"$work/$format.$name.expected"
        "${p[@]}" "${simulation[@]}" --preroll "$preroll" >"$work/$format.$name.simulated"
    }
    predict changed "$work/$format.changed.xml"
    predict before-step "$work/$format.saved.xml"
    predict key-c "$work/$format.changed.xml" --set root=0
    python3 "$here/compare_notes.py" "$capture" "$work/$format.changed.expected" \
        --host-render "$work/$format.changed.simulated" --label "$format after the reload" || failed=1
    for other in before-step key-c; do
        if python3 "$here/compare_notes.py" "$capture" "$work/$format.$other.expected" \
            --host-render "$work/$format.$other.simulated" >"$work/$format.$other.comparison"; then
            echo "  FAIL: the roll cannot tell the state that came back from the $other state"; failed=1
        fi
    done
    echo "  the notes are not those of the state before the step changed, nor those with the key at C"

    # Saved again by the reloaded plug-in: the changed step and the key, as they came back.
    python3 "$here/session_state.py" extract "$session/state.ardour" "$format" >"$work/$format.resaved.xml"
    if python3 "$here/session_state.py" same-state "$work/$format.changed.xml" "$work/$format.resaved.xml"; then
        echo "  saved again after the reload: the same score and parameters"
    else
        echo "  FAIL: the state saved after the reload differs from the one loaded"; failed=1
    fi
done

exit $failed

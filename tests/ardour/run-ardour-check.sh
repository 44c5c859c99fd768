#!/usr/bin/env bash
# Plays the plug-in in headless Ardour (Dummy backend), as VST3 and as LV2 on two tracks of one session,
# and compares the notes each writes with what orvik-render predicts for the same program and tempo,
# and the two formats' notes with each other. See --help.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
exit_skip=77
source "$here/ardour-env.sh"

usage() {
    cat <<'USAGE'
run-ardour-check.sh [options]
  --render FILE         orvik-render, which predicts the notes (default: build/tools/render/orvik-render)
  --vst3 PATH           the VST3 bundle (default: build/plugin/Orvik_artefacts/Release/VST3/Orvik.vst3)
  --lv2 PATH            the LV2 bundle (default: build/plugin/Orvik_artefacts/Release/LV2/Orvik.lv2)
  --lv2-uri URI         the LV2 plug-in's URI (default: https://quillmoss.invalid/plugins/orvik)
  --formats LIST        formats to play, space separated: "VST3 LV2" (default), "VST3" or "LV2"
  --settings LIST       BLOCK@BPM settings to roll, space separated; BLOCK@BPM:A,B,C,D also puts heads
                        A to D on MIDI channels A, B, C and D, set through Ardour's controls of them
                        (default: "128@120 1024@120 128@97 1024@97 256@120:1,2,3,4")
  --seconds S           length of each roll in wall-clock seconds (default: 4)
  --measure             measurement mode: a table row per setting and format instead of a check;
                        default settings "128@120 256@120 512@120 1024@120 1024@97"
  --keep DIR            keep sessions, captures, predictions and Ardour's output in DIR
Exits 0 when every setting passes, 1 when one fails, 2 on bad arguments, 77 when ardour7-lua is not
installed.
USAGE
}

die() { echo "run-ardour-check.sh: $*" >&2; exit 2; }

render=build/tools/render/orvik-render
vst3=build/plugin/Orvik_artefacts/Release/VST3/Orvik.vst3
lv2=build/plugin/Orvik_artefacts/Release/LV2/Orvik.lv2
lv2_uri="https://quillmoss.invalid/plugins/orvik"
formats="VST3 LV2"
settings=""
seconds=4
measure=0
keep=""

while [ $# -gt 0 ]; do
    case "$1" in
        --render) render="${2:?--render needs a file}"; shift 2 ;;
        --vst3) vst3="${2:?--vst3 needs a path}"; shift 2 ;;
        --lv2) lv2="${2:?--lv2 needs a path}"; shift 2 ;;
        --lv2-uri) lv2_uri="${2:?--lv2-uri needs a URI}"; shift 2 ;;
        --formats) formats="${2:?--formats needs a list}"; shift 2 ;;
        --settings) settings="${2:?--settings needs a list}"; shift 2 ;;
        --seconds) seconds="${2:?--seconds needs a number}"; shift 2 ;;
        --measure) measure=1; shift ;;
        --keep) keep="${2:?--keep needs a folder}"; shift 2 ;;
        --help) usage; exit 0 ;;
        *) die "unknown option '$1'" ;;
    esac
done

for format in $formats; do
    [[ "$format" =~ ^(VST3|LV2)$ ]] || die "--formats takes VST3 and LV2, not '$format'"
done
[ -n "${formats// }" ] || die "--formats names no format"
[[ "$seconds" =~ ^[0-9]*\.?[0-9]+$ && "$seconds" =~ [1-9] ]] \
    || die "--seconds takes a positive number, not '$seconds'"
if [ -z "$settings" ]; then
    if [ $measure = 1 ]; then settings="128@120 256@120 512@120 1024@120 1024@97"
    else settings="128@120 1024@120 128@97 1024@97 256@120:1,2,3,4"; fi
fi
channel="([1-9]|1[0-6])"
for setting in $settings; do
    [[ "$setting" =~ ^[1-9][0-9]*@[1-9][0-9]*(\.[0-9]+)?(:$channel,$channel,$channel,$channel)?$ ]] \
        || die "a setting is BLOCK@BPM or BLOCK@BPM:A,B,C,D with channels 1 to 16, not '$setting'"
done

if ! command -v ardour7-lua >/dev/null; then
    echo "ardour7-lua is not installed (Debian package 'ardour'); skipping"
    exit $exit_skip
fi

[ -x "$render" ] || die "cannot run '$render' (build orvik-render first)"
render="$(cd "$(dirname "$render")" && pwd)/$(basename "$render")"
plugins=() vst3_bundle="" lv2_bundle=""
for format in $formats; do
    case "$format" in
        VST3) vst3_bundle="$(absolute_bundle "$vst3")"; plugins+=("VST3:Orvik") ;;
        LV2) lv2_bundle="$(absolute_bundle "$lv2")"; plugins+=("LV2:$lv2_uri") ;;
    esac
done

ardour_env_setup "$vst3_bundle" "$lv2_bundle" || exit 1
work="${keep:-$scratch}"
mkdir -p "$work"

if [ $measure = 1 ]; then
    echo "| Buffer @ tempo | Format | Blocks | Host position > 0.0001 q behind | Blocks that looked like a jump | Notes cut short | Notes doubled | Notes missing |"
    echo "|---|---|---|---|---|---|---|---|"
fi

# What Ardour tells each format, simulated by orvik-render: a VST3 plug-in gets the musical position
# rounded to 1/1920 quarter note; an LV2 plug-in gets the sample position, which Orvik reads exactly.
host_simulation() {
    case "$1" in
        VST3) echo "--ppq-resolution 1920" ;;
        LV2) echo "" ;;
    esac
}

# The heads' channels as orvik-render sets them.
channel_settings() {
    local head=1 channel
    for channel in ${1//,/ }; do
        echo "--set h${head}_ch=$channel"
        head=$((head + 1))
    done
}

failed=0
for setting in $settings; do
    channels="-"
    [[ "$setting" == *:* ]] && channels="${setting#*:}" setting="${setting%%:*}"
    period="${setting%@*}" bpm="${setting#*@}"
    name="roll-${period}-${bpm}"
    on_channels=() channel_label=""
    if [ "$channels" != "-" ]; then
        name+="-ch${channels//,/-}"
        # shellcheck disable=SC2207
        on_channels=($(channel_settings "$channels"))
        channel_label=", heads on channels $channels"
    fi

    ardour7-lua "$here/roll.lua" "$work/$name" "$work/$name" "$bpm" "$period" "$seconds" "$channels" "${plugins[@]}" \
        >"$work/$name.log" 2>&1 \
        || { echo "$period @ $bpm$channel_label: Ardour failed:"; tail -n 20 "$work/$name.log"; failed=1; continue; }

    # The predictions cover the roll with room to spare; the comparison cuts them at the roll's end.
    # One with an exact host (the notes as they should sound), one with what Ardour tells the format
    # and its pre-roll simulated (its output to the sample).
    beats=$(python3 -c "import math; print(math.ceil($seconds * $bpm / 60) + 4)")
    predict=("$render" --program 0 --bpm "$bpm" --block "$period" --beats "$beats" "${on_channels[@]}" --events)
    "${predict[@]}" >"$work/$name.expected"
    for format in $formats; do
        capture="$work/$name.$format.capture"
        label="$period @ $bpm$channel_label, $format"
        preroll=$(python3 "$here/compare_notes.py" "$capture" --preroll)
        # shellcheck disable=SC2046
        "${predict[@]}" $(host_simulation "$format") --preroll "$preroll" >"$work/$name.$format.simulated"

        mode=(--host-render "$work/$name.$format.simulated")
        [ "$channels" != "-" ] && mode+=(--channels "$channels")
        [ $measure = 1 ] && mode=(--measure) label="$period @ $bpm$channel_label"
        python3 "$here/compare_notes.py" "$capture" "$work/$name.expected" --label "$label" "${mode[@]}" \
            || failed=1
    done
    # Each channel routed to a synth of its own: the first format's track feeds a MIDI bus per channel.
    if [ "$channels" != "-" ] && [ $measure = 0 ]; then
        first_format="${formats%% *}"
        for channel in $(tr ',' '\n' <<<"$channels" | sort -un); do
            python3 "$here/compare_notes.py" "$work/$name.ch$channel.capture" \
                --channel-of "$work/$name.$first_format.capture" --channel "$channel" \
                --label "$period @ $bpm, $first_format's channel $channel on a MIDI bus of its own" || failed=1
        done
    fi
    if [ $measure = 0 ] && [ "${#plugins[@]}" = 2 ]; then
        python3 "$here/compare_notes.py" "$work/$name.VST3.capture" --same-notes "$work/$name.LV2.capture" \
            --label "$period @ $bpm$channel_label, VST3 and LV2" || failed=1
    fi
done

exit $failed

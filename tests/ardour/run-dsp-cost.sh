#!/usr/bin/env bash
# Measures what Orvik costs Ardour per process cycle next to the x42 step sequencer (and, when built, an
# empty JUCE plug-in with Orvik's buses), cold and warm, at several period sizes. See --help. Not part of
# the test suite: it rolls Ardour in real time for a minute or more and its figures depend on the machine.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
exit_skip=77

usage() {
    cat <<'USAGE'
run-dsp-cost.sh [options]
  --vst3 PATH        Orvik's VST3 bundle (default: build/plugin/Orvik_artefacts/Release/VST3/Orvik.vst3)
  --lv2 PATH         Orvik's LV2 bundle, measured too when given, on its default program: its parameters
                     are LV2 patch properties, not control ports, and the session script sets only ports
  --empty DIR        the empty plug-in's artefacts (default: build/benchmarks/empty-plugin/OrvikEmpty_artefacts/Release);
                     its VST3 and LV2 are measured when built (ninja -C build OrvikEmpty_VST3 OrvikEmpty_LV2)
  --stepseq SETUP    the x42 step sequencer's pattern: "all" (every cell of its 8x8 grid on, 1/32 steps;
                     held notes, 16 note-ons a second) or "checker" (every other step of each note on: the
                     most note-ons it can give, 64 a second) (default: all)
  --periods LIST     period sizes in samples, space separated (default: "64 512")
  --runs N           sessions per period; the order of the plug-ins rotates from run to run (default: 6)
  --seconds S        measured roll per session in seconds (default: 4)
  --keep DIR         keep the sessions and raw results in DIR
Prints one table per period: the median over the runs of each plug-in's mean time per cycle (µs, from
Ardour's plug-in statistics), cold (first instance of its binary in the cycle) and warm (the second,
right after it), the median over the runs of its ratio to the x42 step sequencer in the same run (the
machine's state changes from run to run; within a run all plug-ins share it), and the note-ons per second.
Ardour runs one DSP thread; every plug-in is on tracks of its own (see dsp-cost.lua).
Exits 0 on success, 1 when Ardour fails, 2 on bad arguments, 77 when ardour7-lua or the x42 step
sequencer is not installed.
USAGE
}

die() { echo "run-dsp-cost.sh: $*" >&2; exit 2; }

vst3=build/plugin/Orvik_artefacts/Release/VST3/Orvik.vst3
lv2=""
empty=build/benchmarks/empty-plugin/OrvikEmpty_artefacts/Release
stepseq_setup=all
periods="64 512"
runs=6
seconds=4
keep=""

while [ $# -gt 0 ]; do
    case "$1" in
        --vst3) vst3="${2:?--vst3 needs a path}"; shift 2 ;;
        --lv2) lv2="${2:?--lv2 needs a path}"; shift 2 ;;
        --empty) empty="${2:?--empty needs a folder}"; shift 2 ;;
        --stepseq) stepseq_setup="${2:?--stepseq needs all or checker}"; shift 2 ;;
        --periods) periods="${2:?--periods needs a list}"; shift 2 ;;
        --runs) runs="${2:?--runs needs a number}"; shift 2 ;;
        --seconds) seconds="${2:?--seconds needs a number}"; shift 2 ;;
        --keep) keep="${2:?--keep needs a folder}"; shift 2 ;;
        --help) usage; exit 0 ;;
        *) die "unknown option '$1'" ;;
    esac
done

[[ "$stepseq_setup" =~ ^(all|checker)$ ]] || die "--stepseq takes all or checker, not '$stepseq_setup'"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || die "--runs takes a positive whole number, not '$runs'"
[[ "$seconds" =~ ^[0-9]*\.?[0-9]+$ && "$seconds" =~ [1-9] ]] || die "--seconds takes a positive number, not '$seconds'"
for period in $periods; do
    [[ "$period" =~ ^[1-9][0-9]*$ ]] || die "a period is a whole number of samples, not '$period'"
done

stepseq="http://gareus.org/oss/lv2/stepseq#s8n8"
if ! command -v ardour7-lua >/dev/null || ! command -v lv2info >/dev/null || ! lv2info "$stepseq" >/dev/null 2>&1; then
    echo "ardour7-lua, lv2info or the x42 step sequencer (Debian: ardour, lilv-utils, x42-plugins) is missing; skipping"
    exit $exit_skip
fi

[ -d "$vst3" ] || die "no VST3 bundle '$vst3' (build the plug-in first)"
[ -z "$lv2" ] || [ -d "$lv2" ] || die "no LV2 bundle '$lv2'"
absolute() { (cd "$1" && pwd); }

scratch="$(mktemp -d "${TMPDIR:-/tmp}/orvik-dsp-cost.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
work="${keep:-$scratch}"
mkdir -p "$work"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
       XDG_DATA_HOME="$scratch/data"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/ardour7/scripts" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
cp "$here/midi-tap.lua" "$XDG_CONFIG_HOME/ardour7/scripts/"

# The plug-ins: label, then the spec dsp-cost.lua takes.
setup=stepseq-densest
[ "$stepseq_setup" = checker ] && setup=stepseq-checker
specs=("x42=LV2=$stepseq=$setup" "orvik-vst3=VST3=Orvik=orvik-busy")
vst3_path="$(dirname "$(absolute "$vst3")")"
lv2_path="/usr/lib/lv2"
bundles=("$(absolute "$vst3")")
if [ -n "$lv2" ]; then
    specs+=("orvik-lv2=LV2=$(sed -n 's/^<\([^>]*\)>$/\1/p' "$lv2/manifest.ttl" | head -n 1)=none")
    lv2_path="$(dirname "$(absolute "$lv2")"):$lv2_path"
fi
if [ -d "$empty/VST3/OrvikEmpty.vst3" ]; then
    specs+=("empty-vst3=VST3=OrvikEmpty=none")
    vst3_path="$vst3_path:$(absolute "$empty/VST3")"
    bundles+=("$(absolute "$empty/VST3/OrvikEmpty.vst3")")
fi
if [ -d "$empty/LV2/OrvikEmpty.lv2" ]; then
    specs+=("empty-lv2=LV2=https://quillmoss.invalid/plugins/orvik-empty=none")
    lv2_path="$(absolute "$empty/LV2"):$lv2_path"
fi
export ORVIK_VST3_PATH="$vst3_path" LV2_PATH="$lv2_path"

# Ardour loads only VST3 bundles its scanner has indexed.
for bundle in "${bundles[@]}"; do
    LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -q -f "$bundle" \
        || die "Ardour's VST3 scanner failed on $bundle"
done

echo "Load before: $(cut -d ' ' -f 1-3 /proc/loadavg)"
for period in $periods; do
    for run in $(seq 1 "$runs"); do
        # Rotate the order, so that every plug-in is sometimes the first to run in a cycle.
        shift_by=$(( (run - 1) % ${#specs[@]} ))
        ordered=("${specs[@]:$shift_by}" "${specs[@]:0:$shift_by}")
        name="cost-$period-$run"
        ardour7-lua "$here/dsp-cost.lua" "$work/$name" "$work/$name.result" "$period" "$seconds" "${ordered[@]}" \
            >"$work/$name.log" 2>&1 || { echo "Ardour failed ($name):"; tail -n 20 "$work/$name.log"; exit 1; }
    done
done
echo "Load after: $(cut -d ' ' -f 1-3 /proc/loadavg)"

python3 - "$work" "$periods" <<'PY'
import glob, statistics, sys
work, periods = sys.argv[1], sys.argv[2].split()
for period in periods:
    runs = []
    for path in sorted(glob.glob(f"{work}/cost-{period}-*.result")):
        run = {}
        for line in open(path):
            label, minimum, mean, dev, rate = line.split()
            run[label] = (float(mean), float(rate))
        runs.append(run)
    labels = sorted({label.rsplit("/", 1)[0] for run in runs for label in run}, key=lambda n: (n != "x42", n))
    median = lambda values: statistics.median(values)
    print(f"\n{period}-sample periods, {len(runs)} runs: median µs per cycle, and the median of each run's "
          "ratio to the x42 step sequencer in the same run\n")
    print("| Plug-in | cold µs | cold × x42 | warm µs | warm × x42 | note-ons/s |")
    print("|---|---|---|---|---|---|")
    for name in labels:
        row = [name]
        for role in ("cold", "warm"):
            key, ref = f"{name}/{role}", f"x42/{role}"
            row.append(f"{median([run[key][0] for run in runs]):.2f}")
            row.append(f"{median([run[key][0] / run[ref][0] for run in runs]):.2f}")
        row.append(f"{median([run[name + '/warm'][1] for run in runs]):.0f}")
        print("| " + " | ".join(row) + " |")
PY

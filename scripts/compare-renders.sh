#!/usr/bin/env bash
# Renders every factory program under a set of host settings with two orvik-render binaries and checks
# that the printed events and the MIDI files are byte for byte the same. For changes that must not
# change a single note (speed work, refactoring): build the old binary first, keep it, compare.
#
#   scripts/compare-renders.sh [--every N] OLD_ORVIK_RENDER NEW_ORVIK_RENDER [KEEP_DIR]
#
# --every N renders only every Nth of the set (the first, the N+1st, ...), for slow binaries.
# Exits 0 when every render matches, 1 when one differs, 2 on bad arguments.
set -euo pipefail

die() { echo "compare-renders.sh: $*" >&2; exit 2; }
usage="usage: compare-renders.sh [--every N] OLD_ORVIK_RENDER NEW_ORVIK_RENDER [KEEP_DIR]"
every=1
if [ "${1:-}" = --every ]; then
    [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || die "$usage"
    every="$2"
    shift 2
fi
[ $# -ge 2 ] && [ $# -le 3 ] || die "$usage"
old="$1" new="$2"
[ -x "$old" ] || die "cannot run '$old'"
[ -x "$new" ] || die "cannot run '$new'"

work="${3:-$(mktemp -d "${TMPDIR:-/tmp}/orvik-renders.XXXXXX")}"
[ $# -eq 3 ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work/old" "$work/new"

heaviest="--set rate=5 --set steps=16"
for head in 1 2 3 4; do heaviest+=" --set h${head}_on=1 --set h${head}_speed=6 --set h${head}_dir=$((head - 1))"; done

# One host setting a line: plain, block sizes, tempi and metres, loops, a rounding host with pre-roll,
# another sample rate, swing and glide, KEYS input, the song chain with bar latching, all heads at 4x.
settings=(
    ""
    "--block 64 --bpm 97 --bars 8"
    "--block 1024 --bpm 133 --sig 7/8 --bars 6"
    "--block 128 --loop 2:10 --bars 8"
    "--block 1024 --ppq-resolution 1920 --preroll 752"
    "--block 64 --bpm 97 --ppq-resolution 1920 --preroll 752 --bars 6"
    "--block 256 --ppq-resolution 960 --loop 4:7.5 --bars 8"
    "--block 480 --sample-rate 44100 --bpm 150 --start 3.3 --sig 6/8"
    "--block 100 --set swing=0.6 --set glide=0.4 --bars 6"
    "--block 512 --set keys=1 --note-in 1000:64 --note-in 50000:55:90 --note-in 150000:71"
    "--block 333 --set song=1 --set shiftAt=1 --set shift=3 --set songEnd=1 --bars 12"
    "--block 64 $heaviest --bars 3"
    "--block 2048 --bpm 240 $heaviest --ppq-resolution 1920 --preroll 528 --loop 1:5 --bars 6"
)

renders=0
differing=0
index=0
for program in $(seq 0 14); do
    for i in "${!settings[@]}"; do
        index=$((index + 1))
        [ $(((index - 1) % every)) -eq 0 ] || continue
        name="p${program}-s${i}"
        # shellcheck disable=SC2086
        for side in old new; do
            binary="$old"; [ $side = new ] && binary="$new"
            "$binary" --program "$program" ${settings[$i]} --events --out "$work/$side/$name.mid" \
                >"$work/$side/$name.events" 2>"$work/$side/$name.log"
        done
        renders=$((renders + 1))
        if ! cmp -s "$work/old/$name.events" "$work/new/$name.events" \
            || ! cmp -s "$work/old/$name.mid" "$work/new/$name.mid"; then
            echo "differs: --program $program ${settings[$i]}"
            differing=$((differing + 1))
        fi
    done
done

events=$(cat "$work"/new/*.events | wc -l)
echo "$renders renders ($events events): $differing differ"
[ $differing -eq 0 ]

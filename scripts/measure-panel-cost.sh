#!/usr/bin/env bash
# What the open front panel costs while it plays and while it stands still: builds the measuring host
# (benchmarks/panel-cost) and runs it on an X server of its own. The host loads the built VST3, plays
# program 7 at 120 bpm and reads the CPU time of its own process (less its audio thread) and of the X
# server with the editor open and then closed. Then the same for the empty plug-in's still editor
# (benchmarks/empty-plugin): the floor any JUCE plug-in's open window costs in this host before it draws
# anything. The four phases run over again in each round, and the open panel's cost is the median of
# the rounds' differences. Needs a quiet machine; not part of the test suite.
#
# Usage: scripts/measure-panel-cost.sh [seconds per phase] [rounds] [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-10}"
rounds="${2:-3}"
build="${3:-build}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || (( seconds < 1 )); then
    echo "measure-panel-cost.sh: seconds must be a whole number of at least 1, not '$seconds'" >&2
    exit 2
fi
if ! [[ "$rounds" =~ ^[0-9]{1,3}$ ]] || (( rounds < 1 )); then
    echo "measure-panel-cost.sh: rounds must be a whole number from 1 to 999, not '$rounds'" >&2
    exit 2
fi
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    echo "measure-panel-cost.sh: no configured build in '$build' (run scripts/build.sh first)" >&2
    exit 2
fi

cmake --build "$build" --target orvik_panel_cost Orvik_VST3 OrvikEmpty_VST3 >/dev/null
host="$build/benchmarks/panel-cost/orvik_panel_cost"
empty="$(find "$build/benchmarks/empty-plugin" -type d -name OrvikEmpty.vst3 | head -n 1)"

echo "== Orvik"
tests/support/with-display.sh "$host" --seconds "$seconds" --rounds "$rounds" --program 7
echo
echo "== the empty plug-in's still editor (JUCE's own floor)"
tests/support/with-display.sh "$host" --seconds "$seconds" --rounds "$rounds" --program none --bundle "$empty"

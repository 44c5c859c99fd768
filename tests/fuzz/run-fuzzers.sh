#!/usr/bin/env bash
# Builds the libFuzzer targets in the address-sanitizer build (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer; the same build directory that runs the test suite under the sanitizers),
# runs each for a bounded time from the committed seed corpus, and fails when any target finds a crash,
# a sanitizer report, a timeout or a state that does not restore.
#
# Usage: tests/fuzz/run-fuzzers.sh [seconds-per-target] [build-dir]
#   defaults: 60 seconds, <repo>/build-asan. Findings are kept in <build-dir>/fuzz-findings/<target>/.
set -euo pipefail

seconds="${1:-60}"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
build="${2:-$repo/build-asan}"
targets=(state preset preset_name)

if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "run-fuzzers.sh: seconds per target must be a whole number above 0, not '$seconds'" >&2
    exit 2
fi

# Only the options the fuzzers need are set; whatever else the build directory holds (the test suite,
# say) stays as it is.
CC=clang CXX=clang++ cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVIK_SANITIZE=address -DORVIK_BUILD_FUZZERS=ON -DORVIK_BUILD_BENCHMARKS=OFF > /dev/null
ninja -C "$build" -j"$(nproc)" "${targets[@]/#/orvik_fuzz_}"

# Inputs the fuzzer discovers, and the files the targets write, go to a scratch folder.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=0

for target in "${targets[@]}"; do
    findings="$build/fuzz-findings/$target"
    mkdir -p "$work/corpus-$target" "$findings"
    log="$work/$target.log"

    echo "== orvik_fuzz_$target: ${seconds}s"
    if "$build/tests/fuzz/orvik_fuzz_$target" "$work/corpus-$target" "$repo/tests/fuzz/corpus/$target" \
        -dict="$repo/tests/fuzz/orvik.dict" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" > "$log" 2>&1; then
        result="ok"
    else
        result="FAILED"
        failed=1
        grep -E "ERROR|SUMMARY|runtime error|did not restore|wrote outside|Test unit written" "$log" | head -20 || true
    fi

    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    coverage="$(grep -oE 'cov: [0-9]+' "$log" | tail -1)"
    echo "   $result: ${runs:-?} executions, ${coverage:-cov: ?}, $(ls "$work/corpus-$target" | wc -l) new corpus inputs"
done

exit "$failed"

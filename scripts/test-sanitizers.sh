#!/usr/bin/env bash
# The sanitizer stages of the test command, each in a clang build directory of its own:
#   build-tsan  ThreadSanitizer: the thread test (audio, message and host threads on one processor)
#   build-asan  AddressSanitizer + UndefinedBehaviorSanitizer: the whole test suite (but the check in
#               real Ardour, which cannot load instrumented code) and the libFuzzer targets
# Any sanitizer report fails its stage. Prints what each stage took.
#
# Usage: scripts/test-sanitizers.sh [fuzz-seconds-per-target]   (default: 60)
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}"

fuzz_seconds="${1:-60}"

stage() {
    local name="$1" start=$SECONDS
    shift
    "$@"
    echo "== $name: $((SECONDS - start)) s"
}

configure() {
    CC=clang CXX=clang++ cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIK_BUILD_BENCHMARKS=OFF \
        "${@:2}" > /dev/null
}

build_tsan() {
    configure build-tsan -DORVIK_SANITIZE=thread
    ninja -C build-tsan -j"$(nproc)" orvik_thread_tests
}

build_asan() {
    configure build-asan -DORVIK_SANITIZE=address -DORVIK_BUILD_FUZZERS=ON
    ninja -C build-asan -j"$(nproc)"
}

# Threads.
stage "ThreadSanitizer build" build_tsan
# No suppressions: the thread test is clean as it stands, and any report ends it.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
stage "ThreadSanitizer thread test" xvfb-run -a -s "-screen 0 1920x1080x24" build-tsan/tests/threads/orvik_thread_tests

# Memory and undefined behaviour: one build for the whole suite and the fuzzers.
stage "AddressSanitizer build" build_asan
# intercept_tls_get_addr=0: the runtime's __tls_get_addr interceptor (in clang 14's runtime, as used here)
# takes a dynamic TLS block that happens to start 16 bytes into a page for one with the header glibc
# before 2.25 put there, and reads two words before the block as its address and size. A program that
# loads the plug-in bundles (which use dynamic TLS) then has LeakSanitizer's tracer crash at exit
# ("Tracer caught signal 11") after every check has passed; here it did so on every run of the LV2 and
# VST3 comparison. Without the interceptor, leaks are still checked, through each thread's static TLS.
export ASAN_OPTIONS="detect_leaks=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
stage "test suite under AddressSanitizer" ctest --test-dir build-asan --output-on-failure -j2 --timeout 900 -LE ardour
stage "fuzzers" bash tests/fuzz/run-fuzzers.sh "$fuzz_seconds" build-asan

#!/usr/bin/env bash
# Runs a command on an X display of its own: a virtual X server (Xvfb, 1920x1080, 24 bit) on a display
# number drawn at random from 1000-29999, tried again on another number when that one is taken, so that
# any number of these can start at the same moment (as tests run in parallel do). The low numbers stay
# free: a program that finds no DISPLAY falls back to :0, and must not meet a server of a test there.
# The server says when it accepts connections (-displayfd) and ends with the command; the command finds
# its process ID in ORVIK_X_SERVER_PID.
#
# Usage: with-display.sh <command> [arguments...]
set -euo pipefail

if [[ $# -eq 0 ]]; then
    echo "usage: with-display.sh <command> [arguments...]" >&2
    exit 2
fi

ready_file="$(mktemp)"
server=""
trap '[[ -n "$server" ]] && { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; }; rm -f "$ready_file"' EXIT

# Starts a server on display $1; succeeds once it accepts connections, fails when it could not start.
start_server() {
    : > "$ready_file"
    Xvfb ":$1" -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$ready_file" 2>/dev/null &
    server=$!
    for _ in $(seq 1 400); do
        [[ -s "$ready_file" ]] && return 0
        kill -0 "$server" 2>/dev/null || { wait "$server" 2>/dev/null || true; server=""; return 1; }
        sleep 0.025
    done
    kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; server=""
    return 1
}

display=""
for _ in $(seq 1 20); do
    candidate=$((1000 + RANDOM % 29000))
    if start_server "$candidate"; then
        display="$candidate"
        break
    fi
done
if [[ -z "$display" ]]; then
    echo "with-display.sh: no X server could be started" >&2
    exit 1
fi

status=0
DISPLAY=":$display" ORVIK_X_SERVER_PID="$server" "$@" || status=$?
exit $status

#!/usr/bin/env bash
# Runs a command on an X display of its own: a virtual X server (Xvfb, 1920x1080, 24 bit) that chooses a
# free display number itself and says which once it accepts connections, so that any number of these
# can start at the same moment (as tests run in parallel do). The server ends with the command.
#
# Usage: with-display.sh <command> [arguments...]
set -euo pipefail

if [[ $# -eq 0 ]]; then
    echo "usage: with-display.sh <command> [arguments...]" >&2
    exit 2
fi

display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$display_file"' EXIT

for _ in $(seq 1 200); do
    [[ -s "$display_file" ]] && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "with-display.sh: the X server did not start" >&2
        exit 1
    fi
    sleep 0.05
done
display="$(tr -d '[:space:]' < "$display_file")"
if [[ -z "$display" ]]; then
    echo "with-display.sh: the X server gave no display within 10 s" >&2
    exit 1
fi

status=0
DISPLAY=":$display" "$@" || status=$?
exit $status

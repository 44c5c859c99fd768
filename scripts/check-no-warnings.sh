#!/usr/bin/env bash
# Fails when a build log holds a compiler warning, and shows each one. JUCE's module sources compile with
# warnings off, so any warning in Orvik's builds is about Orvik's own code.
#
# Usage: check-no-warnings.sh <build log> <what was built>
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: check-no-warnings.sh <build log> <what was built>" >&2
    exit 2
fi

if grep -q 'warning:' "$1"; then
    echo "The $2 warned about Orvik's own code ($1):"
    grep -A2 'warning:' "$1"
    exit 1
fi

#!/usr/bin/env bash
# The Windows build's checks under Wine, on the X display the caller provides (scripts/test-windows.sh
# runs this under xvfb-run):
#   1. the test suite (CTest in build-win, each test program under Wine), with the Linux build's panel
#      as the reference for the Windows panel's layout;
#   2. orvik-render.exe against the Linux orvik-render: the same events and MIDI files, byte for byte,
#      over the renders of scripts/compare-renders.sh (ORVIK_WINDOWS_RENDERS=sample: every third);
#   3. the installer, installed and uninstalled silently in a fresh Wine prefix
#      (scripts/windows/check-installer.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$(pwd)"
[ -n "${DISPLAY:-}" ] || { echo "check-under-wine.sh: no X display (run it under xvfb-run)" >&2; exit 2; }

export WINEPREFIX="$root/build-win/wine-prefix"
export WINEDEBUG=-all
wine_run=scripts/windows/wine-run.sh
work="$(mktemp -d "${TMPDIR:-/tmp}/orvik-wine-checks.XXXXXX")"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

# A fresh prefix, and one Wine session for the suite, started outside any pipe: the processes Wine
# starts with its first program (services, devices) would otherwise hold that program's output open and
# keep CTest waiting.
wineserver -k 2>/dev/null || true
bash scripts/windows/make-wine-prefix.sh "$WINEPREFIX"
wineserver -p
"$wine_run" wineboot </dev/null >"$work/wineboot.log" 2>&1

start=$SECONDS
build/tools/snapshot/orvik-snapshot "$work/linux-panel" --program 7 --play-quarters 9.5 >/dev/null
ORVIK_REFERENCE_SNAPSHOT="$work/linux-panel/panel-1.0.png" \
    ctest --test-dir build-win --output-on-failure --timeout 900
echo "== Windows test suite under Wine: $((SECONDS - start)) s"

start=$SECONDS
cat > "$work/orvik-render-under-wine" <<WRAPPER
#!/usr/bin/env bash
exec "$root/$wine_run" "$root/build-win/tools/render/orvik-render.exe" "\$@"
WRAPPER
chmod +x "$work/orvik-render-under-wine"
sample=()
[ "${ORVIK_WINDOWS_RENDERS:-all}" = sample ] && sample=(--every 3)
bash scripts/compare-renders.sh "${sample[@]}" build/tools/render/orvik-render "$work/orvik-render-under-wine"
echo "== Windows renders against Linux: $((SECONDS - start)) s"

# The installer check makes a prefix and sessions of its own.
wineserver -k

start=$SECONDS
bash scripts/windows/check-installer.sh
echo "== Windows installer in a fresh Wine prefix: $((SECONDS - start)) s"

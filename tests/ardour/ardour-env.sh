# Sourced by the Ardour check scripts: a scratch world for Ardour and the plug-in bundles made known
# to it. Needs $here (this folder); sets $scratch (removed on exit).
# ardour_env_setup VST3_BUNDLE LV2_BUNDLE  (either may be empty)

ardour_env_setup() {
    local vst3_bundle="$1" lv2_bundle="$2"

    # Everything Ardour writes (configuration, plug-in cache, sessions) stays in a scratch folder.
    scratch="$(mktemp -d "${TMPDIR:-/tmp}/orvik-ardour.XXXXXX")"
    trap 'rm -rf "$scratch"' EXIT
    export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
           XDG_DATA_HOME="$scratch/data"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME/ardour7/scripts" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
    # Ardour finds Lua DSP scripts only in its scripts folders, and only those present at start-up.
    cp "$here/midi-tap.lua" "$XDG_CONFIG_HOME/ardour7/scripts/"

    if [ -n "$vst3_bundle" ]; then
        # Ardour loads only VST3 bundles its scanner has indexed (by absolute path), from its VST3 path.
        LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -q -f "$vst3_bundle" \
            || { echo "Ardour's VST3 scanner failed on $vst3_bundle" >&2; return 1; }
        export ORVIK_VST3_PATH="$(dirname "$vst3_bundle")"
    fi
    if [ -n "$lv2_bundle" ]; then
        # LV2_PATH replaces the default search path, which holds the synth after the plug-in.
        export LV2_PATH="$(dirname "$lv2_bundle"):/usr/lib/lv2"
    fi
}

# An existing bundle folder as an absolute path, or a one-line error and exit status 2.
absolute_bundle() {
    [ -d "$1" ] || { echo "$(basename "$0"): no plug-in bundle '$1' (build the plug-in first)" >&2; exit 2; }
    (cd "$1" && pwd)
}

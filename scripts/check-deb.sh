#!/usr/bin/env bash
# Builds the Debian package and tries it as a user would: installs it with apt-get, checks that an LV2
# host lists the plug-in from the system folder (lv2ls without LV2_PATH), that Ardour finds the VST3 in
# /usr/lib/vst3 through its own default path after its scanner indexed that folder with an empty home,
# that orvik-render runs from the PATH and that man finds its page; then removes and purges the package
# and checks that no path it installed is left behind.
#
#   scripts/check-deb.sh        (as root, on a machine without the orvik package)
#
# Exits 0 when every check passed, 1 when one failed, 2 when it cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."

uri=https://quillmoss.invalid/plugins/orvik
man_page=/usr/share/man/man1/orvik-render.1.gz
plain_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

die() { echo "check-deb.sh: $*" >&2; exit 2; }
failures=0
check() {
    local what="$1"; shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what" >&2; failures=$((failures + 1)); fi
}
installed() { dpkg-query -W -f='${Status}' orvik 2>/dev/null | grep " installed$" >/dev/null; }

[ "$(id -u)" = 0 ] || die "run as root: it installs the package"
installed && die "the orvik package is installed already; remove it first"

deb="$(bash scripts/package-deb.sh | tail -n 1)"
echo "package: $deb ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb -f "$deb" Package Version Architecture Depends Recommends | sed 's/^/  /'

# Every path the package holds, and which of them the machine has already (shared folders such as /usr/bin).
mapfile -t paths < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' | grep -v '^/\?$')
declare -A existed=()
for p in "${paths[@]}"; do
    if [ -e "$p" ]; then
        [ -d "$p" ] || die "$p exists before the package is installed"
        existed[$p]=1
    fi
done

scratch="$(mktemp -d "${TMPDIR:-/tmp}/orvik-deb.XXXXXX")"
cleanup() {
    if installed; then apt-get purge -y -qq orvik >/dev/null 2>&1 || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT

export DEBIAN_FRONTEND=noninteractive
cp "$deb" "$scratch/"
chmod 755 "$scratch"
apt_quietly() { apt-get -y -qq "$@" >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log" >&2; return 1; }; }
(cd "$scratch" && apt_quietly install "./$(basename "$deb")")
check "apt-get installed the package" installed

# --- What the package put where hosts and the shell look, with nothing pointing them there.

runs_from_path() {
    [ "$(env -i PATH="$plain_path" sh -c 'command -v orvik-render')" = /usr/bin/orvik-render ] &&
        env -i PATH="$plain_path" HOME="$scratch" orvik-render --list-programs | grep -x $'7\tGenerative\tPentatonic Rain' >/dev/null
}
check "orvik-render --list-programs runs from the PATH" runs_from_path

lv2_listed() {
    env -u LV2_PATH lv2ls | grep -xF "$uri" >/dev/null && env -u LV2_PATH lv2info "$uri" | grep -F "file:///usr/lib/lv2/Orvik.lv2/" >/dev/null
}
check "lv2ls lists $uri from /usr/lib/lv2 without LV2_PATH" lv2_listed

# Ardour's scanner indexes /usr/lib/vst3 into an empty home's cache; Ardour, with no plug-in path of its
# own configured, then has to find the plug-in there.
vst3_found_by_ardour() {
    local home="$scratch/ardour"
    mkdir -p "$home/home" "$home/config" "$home/cache" "$home/data"
    cat >"$home/find-orvik.lua" <<'LUA'
-- No plug-in path is set: Ardour searches its default VST3 folders.
if not create_session (arg[1], "find-orvik", 48000) then os.exit (2) end
for p in ARDOUR.LuaAPI.list_plugins ():iter () do
	if p.type == ARDOUR.PluginType.VST3 then print ("VST3 " .. p.name .. " " .. p.path) end
end
close_session ()
LUA
    (
        export HOME="$home/home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data"
        LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -q /usr/lib/vst3/*.vst3 &&
            ardour7-lua "$home/find-orvik.lua" "$home/session" 2>/dev/null | grep "^VST3 Orvik /usr/lib/vst3/Orvik.vst3/"
    )
}
if command -v ardour7-lua >/dev/null; then
    check "Ardour finds Orvik in /usr/lib/vst3 without a custom path" vst3_found_by_ardour
else
    echo "skipped: Ardour's VST3 scan (ardour7-lua is not installed)"
fi

# Minimal images tell dpkg to leave manual pages out (path-exclude in /etc/dpkg/dpkg.cfg.d); then the
# page is in the package but not on disk, which is the machine's choice, not a fault of the package.
man_pages_excluded() {
    local rule pattern excluded=1
    while read -r rule pattern; do
        # shellcheck disable=SC2053
        [[ $man_page == $pattern ]] || continue
        [ "$rule" = path-exclude ] && excluded=0
        [ "$rule" = path-include ] && excluded=1
    done < <(cat /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d/* 2>/dev/null | sed -n -E 's/^(path-(ex|in)clude)[[:space:]=]+/\1 /p')
    return $excluded
}
man_finds_page() { [ "$(env -i PATH="$plain_path" man -w orvik-render)" = "$man_page" ]; }
page_in_package() { printf '%s\n' "${paths[@]}" | grep -xF "$man_page" >/dev/null; }
if man_pages_excluded; then
    echo "skipped: man -w orvik-render (dpkg on this machine excludes $man_page by path-exclude)"
    check "the package holds the manual page $man_page" page_in_package
else
    check "man -w orvik-render finds $man_page" man_finds_page
fi

# --- Remove, purge, and look for leftovers: every path the package brought must be gone again.

apt_quietly remove orvik
gone_after_remove() { ! installed && [ ! -e /usr/bin/orvik-render ] && [ ! -e /usr/lib/vst3/Orvik.vst3 ] && [ ! -e /usr/lib/lv2/Orvik.lv2 ]; }
check "apt-get remove removed the package" gone_after_remove
# A package without configuration files is gone from dpkg after the removal already; purge what is left.
if dpkg-query -W orvik >/dev/null 2>&1; then apt_quietly purge orvik; fi

nothing_left() {
    local p left=0
    for p in "${paths[@]}"; do
        if [ -z "${existed[$p]:-}" ] && [ -e "$p" ]; then echo "  left behind: $p" >&2; left=1; fi
    done
    dpkg-query -W -f='${Status}' orvik 2>/dev/null | grep "^install ok" >/dev/null && { echo "  dpkg still knows orvik" >&2; left=1; }
    return $left
}
check "after purge no path of the package's ${#paths[@]} is left" nothing_left
check "lv2ls no longer lists $uri" bash -c "! env -u LV2_PATH lv2ls | grep -xF '$uri' >/dev/null"

[ $failures -eq 0 ] || { echo "check-deb.sh: $failures check(s) failed" >&2; exit 1; }
echo "check-deb.sh: every check passed"

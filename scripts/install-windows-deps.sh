#!/usr/bin/env bash
# Installs what the Windows build and its checks need on a fresh Debian 12 machine (run as root): the
# MinGW-w64 cross compilers (posix threads) and the Windows build of zlib, Debian's JUCE (its modules,
# and juceaide, which runs on the build machine), GoogleTest's sources (built with the cross compiler),
# 64-bit Wine with a virtual X server for what opens windows, NSIS and zip for the installer and the
# archive (groff for the tool's help as text), and dpkg-dev, which unpacks the source packages of libpng
# and libjpeg-turbo. Adds a source
# entry for Debian's archive (the mirror the machine already uses) so that `apt-get source` works.
set -euo pipefail

packages=(
    cmake ninja-build ccache dpkg-dev
    juce-modules-source googletest
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
    wine64 wine xvfb xauth
    nsis zip groff-base
)

source_entry=/etc/apt/sources.list.d/orvik-deb-src.sources

# The deb-src twin of the machine's own Debian entries (deb822 or one-line form).
write_source_entry() {
    local deb822=/etc/apt/sources.list.d/debian.sources
    if [ -f "$deb822" ] && grep -q '^Types:.*\bdeb\b' "$deb822"; then
        sed -E 's/^Types:.*$/Types: deb-src/' "$deb822" > "$source_entry"
    elif grep -qsE '^deb +' /etc/apt/sources.list; then
        grep -E '^deb +' /etc/apt/sources.list | sed -E 's/^deb +/deb-src /' > "${source_entry%.sources}.list"
    else
        printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
            > "$source_entry"
    fi
}

export DEBIAN_FRONTEND=noninteractive
updated=0
if ! apt-cache showsrc libpng1.6 2>/dev/null | grep -q '^Package:'; then
    write_source_entry
    apt-get update -qq
    updated=1
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    [ $updated -eq 1 ] || apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

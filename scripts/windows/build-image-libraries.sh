#!/usr/bin/env bash
# Builds the PNG and JPEG libraries that JUCE's image decoding links on Windows (Debian's JUCE uses the
# system's libpng and libjpeg instead of copies of its own, and Debian ships no MinGW build of either)
# from Debian's source packages, with the same cross compiler as Orvik, as static libraries installed
# into PREFIX. zlib is Debian's MinGW build (libz-mingw-w64-dev). Does nothing when PREFIX already holds
# both libraries built by this script from these source versions.
#
#   scripts/windows/build-image-libraries.sh TOOLCHAIN_FILE PREFIX WORK_DIR
set -euo pipefail

die() { echo "build-image-libraries.sh: $*" >&2; exit 2; }
[ $# -eq 3 ] || die "usage: build-image-libraries.sh TOOLCHAIN_FILE PREFIX WORK_DIR"
toolchain="$(realpath "$1")"
prefix="$(realpath -m "$2")"
work="$(realpath -m "$3")"
[ -f "$toolchain" ] || die "no toolchain file '$1'"

sources=(libpng1.6 libjpeg-turbo)
versions="$(apt-cache showsrc "${sources[@]}" | awk '/^Package:/ { p = $2 } /^Version:/ { v[p] = $2 } END { for (p in v) print p, v[p] }' | sort)"
# This script's own text is part of the stamp: a change to how the libraries are built rebuilds them.
versions+=$'\n'"script $(sha256sum "$0" | cut -d' ' -f1)"
stamp="$prefix/.source-versions"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$versions" ] \
    && [ -f "$prefix/lib/libpng16.a" ] && [ -f "$prefix/lib/libjpeg.a" ]; then
    exit 0
fi

rm -rf "$work" "$prefix"
mkdir -p "$work/src"
(cd "$work/src" && apt-get source -qq -o APT::Sandbox::User=root "${sources[@]}" >/dev/null)

configure_and_install() {
    local name="$1" source_dir="$2"
    shift 2
    cmake -S "$source_dir" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_C_COMPILER_LAUNCHER="$(command -v ccache || true)" -Wno-dev "$@" >/dev/null
    ninja -C "$work/build-$name" -j"${ORVIK_JOBS:-$(nproc)}" install >/dev/null
}

configure_and_install png "$(echo "$work"/src/libpng1.6-*/)" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
# Without the SIMD code (it needs an assembler Orvik has no other use for): JUCE decodes JPEG only for
# images a host or the user hands it; Orvik's artwork is PNG.
configure_and_install jpeg "$(echo "$work"/src/libjpeg-turbo-*/)" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
# JUCE reads the library's internal declarations too, which Debian's libjpeg-turbo headers include.
cp "$(echo "$work"/src/libjpeg-turbo-*/)jpegint.h" "$prefix/include/"
# JUCE includes jpeglib.h inside a namespace of its own, after windows.h, and names that namespace's
# `boolean`; the Windows header declares it only where windows.h has not. The type is the same
# (unsigned char) either way, and C++ allows the repeated declaration.
sed -i -E '/^#ifndef __RPCNDR_H__/{N;N;s/^#ifndef __RPCNDR_H__[^\n]*\n(typedef unsigned char boolean;)\n#endif/\1/}' \
    "$prefix/include/jconfig.h"
grep -qx 'typedef unsigned char boolean;' "$prefix/include/jconfig.h" || die "jconfig.h does not declare boolean as expected"

[ -f "$prefix/lib/libpng16.a" ] && [ -f "$prefix/lib/libjpeg.a" ] || die "the libraries were not installed in $prefix"
echo "$versions" > "$stamp"

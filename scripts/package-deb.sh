#!/usr/bin/env bash
# Builds the Debian package build/package/orvik_<version>_<arch>.deb (CPack's DEB generator, see
# cmake/OrvikPackage.cmake): the VST3 bundle in /usr/lib/vst3, the LV2 bundle in /usr/lib/lv2,
# orvik-render in /usr/bin with its manual page, the licence in /usr/share/doc/orvik. Its dependencies are
# what dpkg-shlibdeps finds the binaries linked against. Prints the package's path as the last line.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only what the package holds; the install step builds nothing itself.
ninja -C build -j"$(nproc)" Orvik_VST3 Orvik_LV2 orvik-render orvik-render-man

rm -f build/package/orvik_*.deb
(cd build && cpack -G DEB >/dev/null)

debs=(build/package/orvik_*.deb)
[ -f "${debs[0]}" ] || { echo "package-deb.sh: CPack made no package" >&2; exit 1; }
echo "$(pwd)/${debs[0]}"

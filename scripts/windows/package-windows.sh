#!/usr/bin/env bash
# Packs the Windows build for musicians, from what scripts/build-windows.sh built in build-win/:
#   build-win/Orvik-<version>-win64-setup.exe   the installer (NSIS, packaging/windows/Orvik.nsi)
#   build-win/Orvik-<version>-win64-vst3.zip    the bundle alone, for copying by hand
# Both hold the binaries stripped of their symbols. Prints the two paths.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build-win
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ -n "$version" ] || { echo "package-windows.sh: no configured build in $build" >&2; exit 2; }
bundle="$build/plugin/Orvik_artefacts/Release/VST3/Orvik.vst3"
render="$build/tools/render/orvik-render.exe"
for built in "$bundle/Contents/x86_64-win/Orvik.vst3" "$render"; do
    [ -f "$built" ] || { echo "package-windows.sh: $built is not built" >&2; exit 2; }
done

stage="$build/package"
rm -rf "$stage"
mkdir -p "$stage/zip"
cp -r "$bundle" "$stage/Orvik.vst3"
x86_64-w64-mingw32-strip --strip-unneeded "$stage/Orvik.vst3/Contents/x86_64-win/Orvik.vst3"
x86_64-w64-mingw32-strip --strip-unneeded -o "$stage/orvik-render.exe" "$render"

# Text files as Windows' own editors show them: CR LF line ends.
to_windows_text() { sed 's/$/\r/' "$1" > "$2"; }
groff -man -Tascii -P-cbou tools/render/orvik-render.1 2>/dev/null > "$stage/orvik-render.man.txt"
to_windows_text "$stage/orvik-render.man.txt" "$stage/orvik-render.txt"
to_windows_text LICENSE "$stage/LICENSE.txt"

installer="$build/Orvik-$version-win64-setup.exe"
makensis -V2 -NOCD \
    "-DVERSION=$version" \
    "-DBUNDLE=$stage/Orvik.vst3" \
    "-DRENDER=$stage/orvik-render.exe" \
    "-DRENDER_HELP=$stage/orvik-render.txt" \
    "-DLICENSE=$stage/LICENSE.txt" \
    "-DOUTFILE=$installer" \
    packaging/windows/Orvik.nsi >/dev/null

archive="$build/Orvik-$version-win64-vst3.zip"
rm -f "$archive"
cp -r "$stage/Orvik.vst3" "$stage/LICENSE.txt" "$stage/zip/"
(cd "$stage/zip" && zip -q -r -X "../../$(basename "$archive")" Orvik.vst3 LICENSE.txt)

echo "$(pwd)/$installer"
echo "$(pwd)/$archive"

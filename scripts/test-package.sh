#!/usr/bin/env bash
# Unpacks the .deb that `make package` built into a temporary root (dpkg -x, as dpkg -i would lay
# it out, without touching the system) and checks it: only library dependencies, the launcher
# files valid, a round played from there with its own assets, and the launcher's Exec line runs.
# Usage: scripts/test-package.sh <package build folder>
set -euo pipefail

fail() {
  echo "test-package: $*" >&2
  exit 1
}

dir="${1:?usage: test-package.sh <package build folder>}"
deb="$(ls -t "$dir"/busworkshop_*.deb 2>/dev/null | head -n 1 || true)"
[ -n "$deb" ] || fail "no busworkshop_*.deb in $dir: run 'make package' first"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
bin="$root/usr/bin/busworkshop"
share="$root/usr/share"
app=org.busworkshop.BusWorkshop
desktop="$share/applications/$app.desktop"

# Dependencies: shared libraries (and the C++ runtime) only, never a build, test or bench tool.
depends="$(dpkg-deb -f "$deb" Depends)"
[ -n "$depends" ] || fail "the package has no Depends (the libraries it links are missing)"
IFS=',' read -r -a items <<<"$depends"
for item in "${items[@]}"; do
  name="$(echo "$item" | sed 's/^ *//; s/[ (|].*//')"
  case "$name" in
    lib* | zlib1g) ;;  # zlib's runtime package is the one library not named lib*
    *) fail "a dependency that is not a library: '$name' (Depends: $depends)" ;;
  esac
  case "$name" in
    *gtest* | *gmock* | *benchmark* | *-dev) fail "a build or test dependency: '$name'" ;;
  esac
done
for lib in libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf libyaml-cpp; do
  echo "$depends" | grep -Eq "(^|, )$lib[-0-9.]*( |,|$)" || fail "Depends lacks $lib: $depends"
done

# The installed layout.
for f in "$bin" "$desktop" "$share/metainfo/$app.metainfo.xml" \
  "$share/icons/hicolor/scalable/apps/$app.svg" "$share/busworkshop/scenes"; do
  [ -e "$f" ] || fail "not installed: ${f#"$root"}"
done
for size in 16 24 32 48 64 128 256 512; do
  icon="$share/icons/hicolor/${size}x${size}/apps/$app.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
done
desktop-file-validate "$desktop" || fail "the installed desktop entry is not valid"
appstreamcli validate --no-net "$share/metainfo/$app.metainfo.xml" >/dev/null ||
  fail "the installed metainfo is not valid"

# A round up to the drilling scene, from a folder far from any source tree.
out="$(cd "$root" && "$bin" --headless --autoplay --until-load 3 --trace 2>"$root/err.txt")" ||
  fail "the unpacked game failed: $(cat "$root/err.txt")"
echo "$out" | grep -q ' load 2$' || fail "the unpacked game never reached the cutting scene"

# A screenshot needs the back end module: it is found in the unpacked tree.
(cd "$root" && "$bin" --headless --seconds 0.2 --screenshot "0.1:$root/shot.png" 2>"$root/err.txt") ||
  fail "the unpacked game cannot take a screenshot: $(cat "$root/err.txt")"
[ -s "$root/shot.png" ] || fail "the unpacked game wrote no screenshot"

# It played with the unpacked assets: without them (and with none at the install prefix) it
# must find nothing, in particular not the source tree it was built from.
if [ -d /usr/share/busworkshop/scenes ]; then
  echo "test-package: the game is installed on this machine; not checking which assets it used"
else
  mv "$share/busworkshop" "$share/busworkshop.away"
  code=0
  (cd "$root" && "$bin" --headless --seconds 0.1 >/dev/null 2>"$root/err.txt") || code=$?
  [ "$code" = 2 ] && grep -q "cannot be read" "$root/err.txt" ||
    fail "without its assets the unpacked game should find none, but: exit $code, $(cat "$root/err.txt")"
  mv "$share/busworkshop.away" "$share/busworkshop"
fi

# The launcher's Exec line, with the unpacked bin/ first on the PATH as an installed system has
# it: its command resolves to the unpacked game and runs.
exec_line="$(sed -n 's/^Exec=//p' "$desktop" | head -n 1)"
[ -n "$exec_line" ] || fail "the desktop entry has no Exec line"
case "$exec_line" in *%*) fail "Exec takes no file or URL arguments: $exec_line" ;; esac
command="${exec_line%% *}"
resolved="$(PATH="$root/usr/bin:$PATH" command -v "$command" || true)"
[ "$resolved" = "$bin" ] || fail "Exec's '$command' resolves to '$resolved', not the game"
(cd / && PATH="$root/usr/bin:$PATH" $exec_line --headless --seconds 0.5 >/dev/null) ||
  fail "the Exec line does not run: $exec_line"

echo "test-package: $(basename "$deb") ok ($(du -k "$deb" | cut -f1) KB; Depends: $depends)"

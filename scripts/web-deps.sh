#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf with FreeType,
# yaml-cpp, CLI11, zlib) with Debian's emscripten from Debian's own source packages, and installs
# them into one prefix. Prints that prefix on its last line.
#
# The sources come through apt with a private state: one `deb-src` line for each binary archive
# the machine's own apt configuration names (scripts/web/apt-sources.sh), with lists and caches
# under the cache folder, so the machine's apt configuration is left as it was and the project
# names no archive, mirror or release. Emscripten's ports stay off: nothing is fetched from
# anywhere but those archives, and apt checks what it fetches against their signed indexes.
#
# The built libraries are kept in the user's cache folder,
# ${XDG_CACHE_HOME:-$HOME/.cache}/busworkshop/web-deps/<key>/, the key a hash of the versions
# the archives offer of each source package, emcc's version and this script's own commands, so
# any clone on this machine reuses them and a change of any of those builds them anew. A build
# is made in a folder of its own and renamed into place only once whole, so an interrupted one
# is never taken for done. Clearing: rm -rf ~/.cache/busworkshop/web-deps
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
# As the XDG base directories say: a relative XDG_CACHE_HOME is ignored.
case "${XDG_CACHE_HOME:-}" in
  /*) cache_home="$XDG_CACHE_HOME" ;;
  *) cache_home="${HOME:?neither XDG_CACHE_HOME nor HOME is set}/.cache" ;;
esac
cache_root="$cache_home/busworkshop/web-deps"
apt_dir="$cache_root/apt"
jobs="${BW_WEB_JOBS:-4}"
packages=(zlib libsdl2 freetype libsdl2-image libsdl2-mixer libsdl2-ttf yaml-cpp cli11)
log() { echo "web-deps: $*" >&2; }
# Emscripten's optimiser needs Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# The same flags for every library. (Only the configure checks link programs: unoptimised links
# keep them quick.)
common_flags="-O2"

apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)"
  # The lines name every binary archive of the machine, and some publish no sources (a vendor's
  # repository often does not): for those apt reads no source index, rather than warning that
  # the line may be misspelt. A package that no archive offers still stops the build.
  -o "Acquire::IndexTargets::deb-src::Sources::Optional=true"
)

# The private source list from the machine's binary archives, and their source indexes. Offline,
# the indexes of an earlier run are used (apt has said what failed).
read_source_lists() {
  mkdir -p "$apt_dir"/{parts,lists/partial,cache/archives/partial}
  "$root/scripts/web/apt-sources.sh" >"$apt_dir/sources.list.new"
  if [ ! -s "$apt_dir/sources.list.new" ]; then
    log "the machine's apt configuration names no binary archive ('deb' line or 'Types: deb'"
    log "stanza) whose sources could be read"
    exit 1
  fi
  mv "$apt_dir/sources.list.new" "$apt_dir/sources.list"
  if ! apt-get "${apt_options[@]}" -qq update >&2; then
    if compgen -G "$apt_dir/lists/*_Sources*" >/dev/null; then
      log "the source indexes could not be read anew; using those of an earlier run"
    else
      log "no source indexes (see apt's messages above)"
      exit 1
    fi
  fi
}

# The versions of source package $1 the archives offer, newest first.
offered_versions() {
  local version sorted=() i
  while read -r version; do
    i=${#sorted[@]}
    while [ "$i" -gt 0 ] && dpkg --compare-versions "$version" gt "${sorted[i - 1]}"; do
      sorted[i]="${sorted[i - 1]}"
      i=$((i - 1))
    done
    sorted[i]="$version"
  done < <(apt-cache "${apt_options[@]}" madison "$1" |
    awk -F'|' '$3 ~ /Sources[ ]*$/ { gsub(/[ ]/, "", $2); print $2 }' | sort -u)
  if [ "${#sorted[@]}" -eq 0 ]; then
    log "the archives offer no source package $1 (no source indexes? see apt's messages above)"
    exit 1
  fi
  echo "${sorted[*]}"
}

# What the built libraries depend on, one line each: the key is its hash.
key_inputs() {
  local package
  for package in "${packages[@]}"; do
    echo "$package ${offered[$package]}"
  done
  echo "emcc $(emcc --version | head -n 1)"
  # This script's commands (its comments left out, so rewording them keeps the cache).
  echo "recipe $(grep -v '^[[:space:]]*#' "${BASH_SOURCE[0]}" | sha256sum | cut -c1-16)"
}

# Unpacks source package $1 (with Debian's patches) into $src_dir and sets $srcpath to it: the
# newest version offered whose files can be fetched. (An archive can list a version whose files
# its mirror does not serve, as seen with security updates: then the next one, said in one line,
# and apt's own messages only when no version can be fetched.)
fetch_source() {
  local package="$1" version dl failed=()
  dl="$src_dir/$package.dl"
  for version in ${offered[$package]}; do
    rm -rf "$dl"
    mkdir -p "$dl"
    if (cd "$dl" && apt-get "${apt_options[@]}" -qq source --download-only "$package=$version" \
      >"$dl.$version.log" 2>&1); then
      if [ "${#failed[@]}" -gt 0 ]; then
        log "$package ${failed[*]}: listed, but its files could not be fetched" \
          "($(fetch_error "$src_dir/$package.dl.${failed[0]}.log")); building $version"
      fi
      (cd "$src_dir" && dpkg-source --no-check -x "$dl/"*.dsc >/dev/null)
      rm -rf "$dl" "$dl".*.log
      built_from+=("$package $version")
      srcpath="$(find "$src_dir" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)"
      return
    fi
    failed+=("$version")
  done
  log "no version of $package could be fetched:"
  cat "$dl".*.log >&2
  exit 1
}

# The first reason apt gave for a failed fetch ("404  Not Found"), from its log $1.
fetch_error() {
  sed -n 's/^E: Failed to fetch [^ ]*  *\([0-9][0-9]*  *[^[]*[^[ ]\).*/\1/p' "$1" | head -n 1 |
    tr -s ' '
}

# Configures, builds and installs source package $1 with CMake for the browser; the rest of
# the arguments are its CMake options.
build_package() {
  local package="$1"
  shift
  fetch_source "$package"
  log "building $(basename "$srcpath")"
  rm -rf "${work_dir:?}/$package"
  emcmake cmake -S "$srcpath" -B "$work_dir/$package" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$common_flags" -DCMAKE_CXX_FLAGS="$common_flags" \
    -DCMAKE_EXE_LINKER_FLAGS=-O0 -DBUILD_SHARED_LIBS=OFF "$@" >"$work_dir/$package.log" 2>&1 ||
    { tail -n 30 "$work_dir/$package.log" >&2; exit 1; }
  cmake --build "$work_dir/$package" -j "$jobs" >>"$work_dir/$package.log" 2>&1 ||
    { tail -n 30 "$work_dir/$package.log" >&2; exit 1; }
  cmake --install "$work_dir/$package" >>"$work_dir/$package.log" 2>&1 ||
    { tail -n 30 "$work_dir/$package.log" >&2; exit 1; }
  rm -rf "${work_dir:?}/$package"
}

for tool in emcmake emcc dpkg-source apt-get cmake ninja flock perl; do
  command -v "$tool" >/dev/null || { log "missing $tool (run scripts/install-deps.sh web)"; exit 1; }
done
mkdir -p "$cache_root"
# One build at a time per user (two clones building at once would fetch and build twice).
exec 9>"$cache_root/lock"
if ! flock -n 9; then
  log "waiting for another build of the libraries to finish"
  flock 9
fi
# Folders of builds that were cut off (the lock says no build is running now).
rm -rf "$cache_root"/.building-*

read_source_lists
declare -A offered
for package in "${packages[@]}"; do
  offered[$package]="$(offered_versions "$package")"
done
key="$(key_inputs | sha256sum | cut -c1-16)"
final="$cache_root/$key"
if [ -f "$final/KEY" ]; then
  log "the libraries kept in $final"
  echo "$final"
  exit 0
fi

log "building the libraries into $final (once for these versions)"
stage="$(mktemp -d "$cache_root/.building-XXXXXX")"
trap 'rm -rf "$stage"' EXIT
trap 'exit 1' INT TERM HUP
prefix="$stage/prefix"
src_dir="$stage/src"
work_dir="$stage/build"
mkdir -p "$prefix" "$src_dir" "$work_dir"
built_from=()

# The screenshot writer's deflate. zlib's own CMake file wants Windows resources that Debian's
# source leaves out, and it is a handful of C files: compiled here directly.
build_zlib() {
  fetch_source zlib
  log "building $(basename "$srcpath")"
  rm -rf "${work_dir:?}/zlib"
  mkdir -p "$work_dir/zlib" "$prefix/lib" "$prefix/include"
  # The configured header, as zlib's configure makes it when it finds nothing to change.
  cp "$srcpath/zconf.h.in" "$work_dir/zlib/zconf.h"
  local f
  # Without the gz* file functions, which the game does not use.
  for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    emcc $common_flags -I"$work_dir/zlib" -c "$srcpath/$f.c" -o "$work_dir/zlib/$f.o"
  done
  emar rcs "$prefix/lib/libz.a" "$work_dir/zlib/"*.o
  cp "$srcpath/zlib.h" "$work_dir/zlib/zconf.h" "$prefix/include/"
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/zlib.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: zlib
Description: zlib, built for the browser
Version: $(basename "$srcpath" | sed 's/^zlib-//; s/[.]dfsg.*//')
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
PC
  rm -rf "${work_dir:?}/zlib"
}
build_zlib
build_package libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
# With the zlib above rather than its own copy, whose symbols would clash with it.
build_package freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# Pictures: PNG and SVG through the library's own decoders (stb_image, nanosvg).
build_package libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# Sounds: Ogg through the library's own stb_vorbis, and WAVE.
build_package libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
build_package libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
# The game catches yaml-cpp's exceptions, so it is built with them on, as the game is.
build_package yaml-cpp -DCMAKE_CXX_FLAGS="$common_flags -fexceptions" -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF \
  -DYAML_CPP_BUILD_CONTRIB=OFF -DYAML_BUILD_SHARED_LIBS=OFF
build_package cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF \
  -DCLI11_PRECOMPILED=OFF

# The SDL libraries install pkg-config files only when built shared; the game finds its
# libraries through pkg-config, so the static ones get theirs here.
write_pc() {
  local name="$1" version="$2" requires="$3"
  cat >"$prefix/lib/pkgconfig/$name.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $name, built for the browser
Version: $version
Requires: $requires
Libs: -L\${libdir} -l$name
Cflags: -I\${includedir}/SDL2
PC
}
version_of() { basename "$(find "$src_dir" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1)" | sed "s/^$1-//; s/+.*//"; }
write_pc SDL2_image "$(version_of libsdl2-image)" sdl2
write_pc SDL2_mixer "$(version_of libsdl2-mixer)" sdl2
write_pc SDL2_ttf "$(version_of libsdl2-ttf)" "sdl2 freetype2"

# Into place: the prefix's own path in its pkg-config and CMake files made the final one, what
# was built from written down, and one rename, so the folder is there only when whole.
# shellcheck disable=SC2016 # perl expands these itself, from the environment
grep -rlIF "$prefix" "$prefix" | FROM="$prefix" TO="$final" xargs -r perl -pi -e 's/\Q$ENV{FROM}\E/$ENV{TO}/g'
{
  key_inputs
  printf 'built from %s\n' "${built_from[@]}"
} >"$prefix/KEY.new"
mv "$prefix/KEY.new" "$prefix/KEY"
mv -T "$prefix" "$final"
log "kept in $final"

echo "$final"

#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf with FreeType,
# yaml-cpp, CLI11) with Debian's emscripten from Debian's own source packages, and installs
# them into one prefix. Prints that prefix on its last line.
#
# Sources come through apt with a private state (our own deb-src list, lists and caches under
# the cache folder), so the machine's apt configuration is left as it was. Each library is
# built once: a stamp holding its source version and build flags marks it done, so a second
# run (or a run after `rm -rf build`) only checks the stamps. Emscripten's ports stay off:
# nothing is fetched from anywhere but Debian's archive.
#
# Cache folder: $BW_WEB_CACHE, or .cache/web-deps in the project (gitignored).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${BW_WEB_CACHE:-$root/.cache/web-deps}"
prefix="$cache/prefix"
apt_dir="$cache/apt"
src_dir="$cache/src"
work_dir="$cache/build"
jobs="${BW_WEB_JOBS:-4}"
log() { echo "web-deps: $*" >&2; }
# Emscripten's optimiser needs Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# The same flags for every library; a change of them rebuilds everything. (Only the configure
# checks link programs: unoptimised links keep them quick.)
common_flags="-O2"
flags_id="v1 $common_flags"

apt_options=(
  -o "Dir::Etc::SourceList=$root/scripts/web/debian-src.list"
  -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)"
)

apt_ready=0
ensure_apt_lists() {
  [ "$apt_ready" = 1 ] && return
  mkdir -p "$apt_dir"/{parts,lists/partial,cache/archives/partial}
  log "reading Debian's source lists"
  apt-get "${apt_options[@]}" -qq update >&2
  apt_ready=1
}

# Unpacks source package $1 (with Debian's patches) into $src_dir and sets $srcpath to it.
fetch_source() {
  local package="$1" found
  found="$(find "$src_dir" -maxdepth 1 -type d -name "$package-[0-9]*" 2>/dev/null | head -n 1)"
  if [ -z "$found" ]; then
    ensure_apt_lists
    mkdir -p "$src_dir/$package.dl"
    log "fetching the source of $package"
    # The newest version first; where a mirror lacks its files (seen with security updates),
    # the release's own.
    (cd "$src_dir/$package.dl" && apt-get "${apt_options[@]}" -qq source --download-only "$package" >&2) ||
      (cd "$src_dir/$package.dl" && rm -f ./* &&
        apt-get "${apt_options[@]}" -qq source --download-only "$package/bookworm" >&2)
    (cd "$src_dir" && dpkg-source --no-check -x "$src_dir/$package.dl/"*.dsc >/dev/null)
    rm -rf "$src_dir/$package.dl"
    found="$(find "$src_dir" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)"
  fi
  srcpath="$found"
}

# Configures, builds and installs source package $1 with CMake for the browser; the rest of
# the arguments are its CMake options.
build_package() {
  local package="$1"
  shift
  fetch_source "$package"
  local stamp="$prefix/.stamps/$package" id
  id="$(basename "$srcpath") $flags_id $*"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$id" ]; then
    return
  fi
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
  mkdir -p "$prefix/.stamps"
  echo "$id" >"$stamp"
  rm -rf "${work_dir:?}/$package"
}

for tool in emcmake emcc dpkg-source apt-get cmake ninja; do
  command -v "$tool" >/dev/null || { log "missing $tool (run scripts/install-deps.sh web)"; exit 1; }
done
mkdir -p "$prefix" "$src_dir" "$work_dir"

# The screenshot writer's deflate. zlib's own CMake file wants Windows resources that Debian's
# source leaves out, and it is a handful of C files: compiled here directly.
build_zlib() {
  fetch_source zlib
  local stamp="$prefix/.stamps/zlib" id
  id="$(basename "$srcpath") $flags_id"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$id" ]; then
    return
  fi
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
  mkdir -p "$prefix/.stamps"
  echo "$id" >"$stamp"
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

echo "$prefix"

#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html, index.js, index.wasm, index.data)
# with Debian's emscripten and the libraries scripts/web-deps.sh builds (and caches).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
prefix="$("$root/scripts/web-deps.sh" | tail -n 1)"
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"  # emscripten's optimiser uses acorn
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"                # the browser's libraries only
unset PKG_CONFIG_PATH

objects="$root/build/web-objects"
cmake -S "$root" -B "$objects" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DBW_TESTS=OFF -DBW_BENCH=OFF -DBW_WERROR=OFF -DBW_BACKEND_MODULE=OFF -DBW_WEB_OUTPUT="$root/build/web" >/dev/null
cmake --build "$objects" -j "${BW_WEB_JOBS:-4}" --target busworkshop

#!/usr/bin/env bash
# Installs the Debian packages needed to build and play Bus Workshop ("play"), or also to test,
# benchmark and format it ("test", the default); to build the fuzz targets ("fuzz"); or to build
# it for the browser ("web") and test that build ("web-test").
# Safe to run repeatedly: it only calls apt-get when something is missing.
set -euo pipefail

profile="${1:-test}"

# Building and playing: the compiler, the build tools, the libraries the game links and its
# fonts.
packages=(
  build-essential cmake ninja-build pkg-config
  libyaml-cpp-dev libcli11-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  zlib1g-dev
  fonts-comfortaa fonts-dejavu-core
)
case "$profile" in
  play) ;;
  test)
    # Tests, benchmarks, the committed code style, and a virtual display for trying the window.
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang-format xvfb xauth)
    # The launcher files' validators and the loudness check of the sounds.
    packages+=(desktop-file-utils appstream ffmpeg)
    # Whole-process start-up timings (docs/benchmarks.md).
    packages+=(hyperfine time)
    ;;
  web | web-test)
    # The browser build: emscripten, and apt's source tools to fetch the libraries' sources.
    packages=(cmake ninja-build pkg-config emscripten dpkg-dev fonts-comfortaa)
    # Its test: the browser, and a server for the page (npm only when node came without it).
    if [ "$profile" = web-test ]; then
      packages+=(chromium python3)
      command -v npm >/dev/null || packages+=(npm)
    fi
    ;;
  fuzz)
    # The fuzz targets: clang with its libFuzzer and sanitizer run-time libraries.
    packages+=(clang libclang-rt-14-dev)
    ;;
  *)
    echo "install-deps.sh: unknown profile '$profile' (play, test, fuzz, web or web-test)" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

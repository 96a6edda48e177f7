#!/usr/bin/env bash
# Installs the Debian packages needed to build and play Bus Workshop ("play"), or also to test,
# benchmark and format it ("test", the default), or to build the fuzz targets ("fuzz").
# Safe to run repeatedly: it only calls apt-get when something is missing.
set -euo pipefail

profile="${1:-test}"

# Building and playing: the compiler, the build tools, the libraries the game links and its
# fonts.
packages=(
  build-essential cmake ninja-build pkg-config
  libyaml-cpp-dev libcli11-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  fonts-comfortaa fonts-dejavu-core
)
case "$profile" in
  play) ;;
  test)
    # Tests, benchmarks, the committed code style, and a virtual display for trying the window.
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang-format xvfb xauth)
    ;;
  fuzz)
    # The fuzz targets: clang with its libFuzzer and sanitizer run-time libraries.
    packages+=(clang libclang-rt-14-dev)
    ;;
  *)
    echo "install-deps.sh: unknown profile '$profile' (play, test or fuzz)" >&2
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

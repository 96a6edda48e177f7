#!/usr/bin/env bash
# Builds the Debian package of the game in build/package (the package preset: optimised,
# installing under /usr) and prints its path. `make package` runs it after installing what the
# build needs; the tests run it as the fixture of PackageInstallsAndPlays, so a plain ctest
# checks the package as built from the sources in front of it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset package >/dev/null
cmake --build --preset package
(cd build/package && cpack --config CPackConfig.cmake >/dev/null)
ls -t build/package/busworkshop_*.deb | head -n 1

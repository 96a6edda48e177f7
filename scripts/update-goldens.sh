#!/usr/bin/env bash
# Rewrites the golden runs under tests/golden/ from the runs listed in tests/golden/runs.txt:
# each run's stdout (trace and dump) goes through scripts/golden_layout.py into its folder,
# one file per load with times counted from it (tests/golden/README.md). Run it only when a
# change in the game's behaviour is meant; review the diff before committing it.
# The game comes from its own build folder, build/goldens (the goldens preset, configured the
# first time and never again, so no other build's folder or options are touched), unless
# BW_BINARY names another executable.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${BW_BINARY:-}" ]]; then
  [[ -f build/goldens/CMakeCache.txt ]] || cmake --preset goldens >/dev/null
  cmake --build build/goldens --target busworkshop >/dev/null
  BW_BINARY=build/goldens/busworkshop
fi
dir=tests/golden
listed=()
while read -r name args; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  listed+=("$name")
  # shellcheck disable=SC2086 # the arguments are words on purpose
  "$BW_BINARY" --assets assets $args </dev/null | python3 scripts/golden_layout.py "$dir/$name" assets/scenes
  rm -f "$dir/$name.txt"  # the one-file layout of before
  echo "$dir/$name/"
done <"$dir/runs.txt"
# A folder of a run no longer listed would only mislead.
for folder in "$dir"/*/; do
  [[ -d "$folder" ]] || continue
  name=$(basename "$folder")
  [[ " ${listed[*]} " == *" $name "* ]] || { rm -r "$folder" && echo "removed $folder"; }
done

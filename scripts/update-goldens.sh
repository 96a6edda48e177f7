#!/usr/bin/env bash
# Rewrites the golden traces and dumps under tests/golden/ from the runs listed in
# tests/golden/runs.txt. Run it only when a change in the game's behaviour is meant; review the
# diff before committing it. Uses the release build (built first) unless BW_BINARY names
# another executable.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${BW_BINARY:-}" ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j4 >/dev/null
  BW_BINARY=build/release/busworkshop
fi
dir=tests/golden
while read -r name args; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  # shellcheck disable=SC2086 # the arguments are words on purpose
  "$BW_BINARY" --assets assets $args >"$dir/$name.txt" </dev/null
  echo "$dir/$name.txt"
done <"$dir/runs.txt"

#!/usr/bin/env bash
# Runs the fuzz targets of build/fuzz side by side for the given seconds (default 60) and prints
# one summary line per target. Exits 1 when either finds a fault.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"

run() {
  local target="$1" seeds="$2" dict="$3"
  shift 3
  local corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  local log="$build/$target.log"
  # New inputs go to the first folder; the shipped files are read as seeds only.
  if ! (cd "$build" && "./$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
          -max_len=16384 -dict="$dict" -print_final_stats=1 "$corpus" "$seeds" "$@") >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fuzz: $target found a fault (log: $log)" >&2
    exit 1
  fi
  local execs
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)"
  echo "fuzz: $target ran ${seconds}s, $execs inputs, no finding"
}

run SceneFileFuzz "$root/assets/scenes" "$root/fuzz/scene.dict" "$root/fuzz/seeds/scenes" &
scene=$!
run InputScriptFuzz "$root/assets/demo" "$root/fuzz/input-script.dict" &
script=$!
status=0
wait "$scene" || status=1
wait "$script" || status=1
exit "$status"

#!/usr/bin/env bash
# The monkey soak: random games over every scene of the game's scene table, each game one
# busworkshop process (`--monkey SEED:EVENTS`, scene = seed mod the number of scenes, which the
# binary's --help states as the range of --scene) under the sanitizer build, so that a crash, a
# hang or a sanitizer report is counted rather than ending the soak. Prints one summary line;
# every game's report line and stderr are kept under build/soak/ (results.txt: one line a game,
# "<seed> <exit code> <sanitizer reports> <report line>"). Exits 1 unless every game was clean.
#
#   scripts/soak.sh [TOTAL_EVENTS]        (default 1000000)
# Environment: SOAK_PER_GAME events a game (default 2000), SOAK_JOBS games at once (default 4,
# at most 4), SOAK_SEED first seed (default 1), SOAK_BIN the binary (default the check build's),
# SOAK_TIMEOUT seconds of wall time a game may take before it counts as a hang (default 120;
# a game takes about a second).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
total=${1:-1000000}
perGame=${SOAK_PER_GAME:-2000}
jobs=${SOAK_JOBS:-4}
firstSeed=${SOAK_SEED:-1}
bin=${SOAK_BIN:-build/check/busworkshop}
limit=${SOAK_TIMEOUT:-120}
[ "$jobs" -gt 4 ] && jobs=4
[ "$jobs" -lt 1 ] && jobs=1
if [ ! -x "$bin" ]; then
  echo "soak: no $bin (build the check preset first)" >&2
  exit 2
fi
# The number of scenes, from the binary itself (its --help gives --scene's range, 0..last).
lastScene=$("$bin" --help | sed -n 's/.*scene to start at, 0\.\.\([0-9][0-9]*\).*/\1/p' | head -n 1)
if [ -z "$lastScene" ]; then
  echo "soak: cannot read the range of --scene from $bin --help" >&2
  exit 2
fi
sceneCount=$((lastScene + 1))
out=build/soak
rm -rf "$out"
mkdir -p "$out"
games=$(((total + perGame - 1) / perGame))
[ "$games" -lt 1 ] && games=1
start=$(date +%s)

# One game: its result line "<seed> <exit> <sanitizer reports> <report line or ->".
game() {
  local i=$1 seed events scene rc reports line
  seed=$((firstSeed + i))
  events=$perGame
  if [ $(((i + 1) * perGame)) -gt "$total" ]; then events=$((total - i * perGame)); fi
  [ "$events" -lt 0 ] && events=0
  scene=$((seed % sceneCount))
  rc=0
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
    timeout -k 10 "$limit" "$bin" --monkey "$seed:$events" --scene "$scene" \
    >"$out/$seed.out" 2>"$out/$seed.err" || rc=$?
  reports=$(grep -c -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$out/$seed.err" || true)
  line=$(grep -E '^monkey ' "$out/$seed.out" | tail -n 1 || true)
  echo "$seed $rc $reports ${line:--}" >"$out/$seed.result"
}
export -f game
export firstSeed perGame total bin limit out root sceneCount

seq 0 $((games - 1)) | xargs -P "$jobs" -I{} bash -c 'game {}'

cat "$out"/*.result | sort -n >"$out/results.txt"
# A game crashed when the process died (a signal, a sanitizer abort) or wrote no report line,
# or when its report says the game stopped on a fatal error; a timeout is a hang.
awk -v seconds=$(($(date +%s) - start)) -v sceneCount="$sceneCount" '
  {
    rc = $2; reports += $3; ++games
    line = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ /, "", line)
    if (rc == 124 || rc == 137) { ++hangs; ++unfinished; missed["?"] = 1; next }
    if (line == "-" || (rc != 0 && rc != 1)) { ++crashes; ++unfinished; missed["?"] = 1; next }
    n = split(line, f, " ")
    for (k = 2; k <= n; ++k) { split(f[k], kv, "="); v[kv[1]] = kv[2] }
    events += v["events"]; crashes += v["crashes"]; hangs += v["hangs"]
    if (v["finished"] == "yes") ++finished; else { ++unfinished; missed[v["scene"]] = 1 }
  }
  END {
    # The scenes (as handed to the player) with a game left unfinished, in build order.
    scenes = ""
    for (n = 0; n < sceneCount; ++n) if (n in missed) scenes = scenes (scenes == "" ? "" : ",") n
    if ("?" in missed) scenes = scenes (scenes == "" ? "" : ",") "?"
    printf "soak games=%d events=%d crashes=%d hangs=%d sanitizer-reports=%d finished=%d unfinished=%d unfinished-scenes=%s seconds=%d\n",
           games, events, crashes, hangs, reports, finished, unfinished, scenes == "" ? "-" : scenes, seconds
    exit (crashes + hangs + reports + unfinished > 0)
  }' "$out/results.txt"

#!/usr/bin/env bash
# Instructions per measured frame of the frame benchmarks, counted by callgrind, so that creep
# in the per-frame path shows (docs/benchmarks.md keeps the figures). The benchmarks run each
# measured frame through an out-of-line function (measuredFrame, measuredTweenUpdate); the
# count is the inclusive cost of every call of it divided by the calls, so set-up and warm-up
# frames stay out. Builds the bench preset first.
#   scripts/bench-instructions.sh                # the default cases below
#   scripts/bench-instructions.sh 'BM_BusyFrame$'  # any --benchmark_filter patterns
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v valgrind >/dev/null; then
  echo "bench-instructions: needs valgrind (apt-get install valgrind)" >&2
  exit 1
fi
cmake --preset bench >/dev/null
cmake --build --preset bench -j3 >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cases=("$@")
if [[ ${#cases[@]} -eq 0 ]]; then
  cases=('BM_SpritesFrame/1000/0$' 'BM_SpritesFrame/1000/1$' 'BM_TweenFrame/0$' 'BM_TweenFrame/1$'
    'BM_ContactsFrame/100$' 'BM_ContactsFrame/1000$')
fi
for c in "${cases[@]}"; do
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" --compress-strings=no \
    --compress-pos=no build/bench/bw_bench --benchmark_filter="$c" \
    --benchmark_min_time=0.2 >/dev/null 2>"$out/log" || {
    cat "$out/log" >&2
    exit 1
  }
  # Each call arc into the measured function: "cfn=<name>", "calls=<n> ...", "<pos> <Ir>".
  awk -v name="$c" '
    /^cfn=/ { want = ($0 ~ /measured(Frame|TweenUpdate)\(/); next }
    want && /^calls=/ {
      split(substr($0, 7), f, " "); calls += f[1]
      getline; split($0, g, " "); ir += g[2]; want = 0; next
    }
    END {
      if (calls == 0) { printf "%-26s no measured calls (does the pattern match?)\n", name; exit 1 }
      per = ir / calls
      printf "%-26s %6d calls %12.0f instructions each", name, calls, per
      # The tween benchmark updates 10,000 tweens a call.
      if (name ~ /TweenFrame/) printf " (%.1f a tween)", per / 10000
      printf "\n"
    }' "$out/cg"
done

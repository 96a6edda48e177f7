#!/usr/bin/env bash
# What the game's window holds in memory above an empty SDL window of the same size and flags
# (bench/EmptyWindow.cpp), both running side by side on one X display and sampled at the same
# moments from /proc/PID/smaps_rollup (PSS shares the pages the windows share between them; RSS
# counts them whole in each). Beside them runs the empty window drawing one textured quad a
# frame, which shows what drawing any picture at all costs. Prints, in MB (1 MB = 1024 kB):
#   - scene 1 (the scrapyard), settled (SETTLE seconds in) and its peak;
#   - one round by the built-in player (--autoplay, menu to menu), the peak of the difference.
# With --breakdown, where the difference lies at each peak (LLVM's code, the heap, anonymous
# memory, SDL's codec libraries, ...), from /proc/PID/smaps.
#
#   scripts/bench-window-memory.sh [--build DIR] [--window WxH] [--display :N] [--breakdown]
#                                  [--only scene1|round]
#
# DISPLAY is used when set; --display :N starts Xvfb there (1920x1080) when no X server answers
# on it, and stops it afterwards. Needs a release build (cmake --preset release && cmake --build
# --preset release). The machine's load changes the figures little (memory, not time), but a
# round under heavy load takes longer.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
window=1280x791
display=""
breakdown=0
only=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --breakdown) breakdown=1; shift ;;
    --only) only=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
for f in "$build/busworkshop" "$build/bw_empty_window"; do
  [[ -x $f ]] || { echo "missing $f: build it first (cmake --build --preset release)" >&2; exit 2; }
done

xvfb_pid=""
cleanup() { [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [[ -n $display ]]; then
  export DISPLAY=$display
  if ! xdpyinfo >/dev/null 2>&1; then
    Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  fi
fi
[[ -n ${DISPLAY:-} ]] || { echo "no DISPLAY: give --display :N" >&2; exit 2; }

exec python3 - "$build" "$window" "$breakdown" "$only" <<'EOF'
import os, re, subprocess, sys, time

build, window, breakdown, only = sys.argv[1], sys.argv[2], sys.argv[3] == "1", sys.argv[4]
w, h = window.split("x")
MB = 1024.0

def rollup(pid):
    """Pss and Rss in kB, or None once the process is gone."""
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            text = f.read()
    except OSError:
        return None
    values = dict(re.findall(r"^(Pss|Rss):\s+(\d+) kB", text, re.M))
    return (int(values.get("Pss", 0)), int(values.get("Rss", 0))) if values else None

# What each mapping is, for the breakdown.
GROUPS = [
    ("LLVM's code (llvmpipe's shaders)", re.compile(r"libLLVM")),
    ("Mesa (gallium, GL, dri)", re.compile(r"libgallium|dri|libGL|libEGL|libglapi|mesa")),
    ("SDL codec libraries", re.compile(
        r"libSDL2_(image|mixer|ttf)|libpng|libjpeg|libtiff|libwebp|libavif|libjxl|libdav1d|"
        r"libaom|librav1e|libyuv|libFLAC|libmpg123|libopus|libvorbis|libogg|libmodplug|"
        r"libfluidsynth|libxmp|libwavpack|libfreetype|libharfbuzz|libgraphite|libbrotli|"
        r"librsvg|libsharpyuv|liblzma|libzstd|libdeflate|libLerc|libjbig|libgomp|libsndfile|"
        r"libinstpatch|libpulse|libasound|libpipewire|libsystemd")),
    ("SDL itself", re.compile(r"libSDL2-2")),
    ("the game's code", re.compile(r"busworkshop|bw_empty_window")),
    ("C and C++ runtime", re.compile(r"libstdc\+\+|libc\.so|libm\.so|libgcc|ld-linux|libyaml")),
    ("heap", re.compile(r"^\[heap\]$")),
    ("anonymous", re.compile(r"^$")),
]

def smaps_groups(pid):
    """PSS and RSS in kB of each group of mappings, from one reading of /proc/PID/smaps."""
    pss, rss = {}, {}
    try:
        with open(f"/proc/{pid}/smaps") as f:
            text = f.read()
    except OSError:
        return None
    label = None
    for line in text.splitlines():
        head = re.match(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$", line)
        if head:
            name = head.group(1).strip()
            label = next((g for g, rx in GROUPS if rx.search(name)), "other files")
        elif label and line.startswith("Pss:"):
            pss[label] = pss.get(label, 0) + int(line.split()[1])
        elif label and line.startswith("Rss:"):
            rss[label] = rss.get(label, 0) + int(line.split()[1])
    return pss, rss

def sample_of(pid):
    """(Pss, Rss, groups or None), all from one reading."""
    if breakdown:
        groups = smaps_groups(pid)
        if groups is None:
            return None
        return sum(groups[0].values()), sum(groups[1].values()), groups
    r = rollup(pid)
    return (r[0], r[1], None) if r else None

def run(label, game_args, settle=None):
    seconds = "3600"
    # The yardstick, and beside it the same window drawing one textured quad a frame: what
    # drawing any picture at all brings with it (on llvmpipe, the shader compiler's code).
    empty = subprocess.Popen([f"{build}/bw_empty_window", w, h, seconds],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    quad = subprocess.Popen([f"{build}/bw_empty_window", w, h, seconds, "textured"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = subprocess.Popen([f"{build}/busworkshop", "--window", window] + game_args,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    start = time.monotonic()
    peak = None  # (difference, game pss, empty pss, game rss, empty rss, quad pss, quad rss)
    settled = None
    groups_at_peak = None
    try:
        while game.poll() is None:
            g, e, q = sample_of(game.pid), sample_of(empty.pid), rollup(quad.pid)
            if g and e and q:
                sample = (g[0] - e[0], g[0], e[0], g[1], e[1], q[0], q[1])
                if peak is None or sample[0] > peak[0]:
                    peak = sample
                    if breakdown:
                        groups_at_peak = (g[2], e[2])
                if settle is not None and settled is None and time.monotonic() - start >= settle:
                    settled = sample
            time.sleep(0.25)
    finally:
        if game.poll() is None:
            game.kill()
        for p in (empty, quad):
            p.kill()
            p.wait()
        game.wait()
    elapsed = time.monotonic() - start
    def show(what, s):
        print(f"{label}, {what}: window {s[1] / MB:.1f} MB PSS ({s[3] / MB:.1f} RSS), empty window "
              f"{s[2] / MB:.1f} MB PSS ({s[4] / MB:.1f} RSS), difference {s[0] / MB:.1f} MB PSS "
              f"({(s[3] - s[4]) / MB:.1f} RSS); above the empty window drawing one textured "
              f"quad ({s[5] / MB:.1f} PSS, {s[6] / MB:.1f} RSS): {(s[1] - s[5]) / MB:.1f} MB PSS "
              f"({(s[3] - s[6]) / MB:.1f} RSS)")
    if settled:
        show(f"{settle:g} s in", settled)
    if peak:
        show(f"peak over {elapsed:.0f} s", peak)
    if groups_at_peak:
        (gp, gr), (ep, er) = groups_at_peak
        print(f"  where the peak's difference lies (MB; window - empty window = difference):")
        print(f"    {'':36s} {'PSS':>22s}   {'RSS':>22s}")
        for name in sorted(set(gr) | set(er), key=lambda n: -(gr.get(n, 0) - er.get(n, 0))):
            print(f"    {name:36s} {gp.get(name, 0) / MB:6.1f} - {ep.get(name, 0) / MB:5.1f} = "
                  f"{(gp.get(name, 0) - ep.get(name, 0)) / MB:+6.1f}   "
                  f"{gr.get(name, 0) / MB:6.1f} - {er.get(name, 0) / MB:5.1f} = "
                  f"{(gr.get(name, 0) - er.get(name, 0)) / MB:+6.1f}")
    sys.stdout.flush()

print(f"window {window}, DISPLAY={os.environ.get('DISPLAY')}, "
      f"SDL_RENDER_DRIVER={os.environ.get('SDL_RENDER_DRIVER', '(default)')}, "
      f"SDL_AUDIODRIVER={os.environ.get('SDL_AUDIODRIVER', '(default)')}")
if only in ("", "scene1"):
    run("scene 1", ["--scene", "1", "--seconds", "12"], settle=8.0)
if only in ("", "round"):
    run("one --autoplay round", ["--autoplay"])
EOF

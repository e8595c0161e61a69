#!/usr/bin/env bash
# Start-up and idle cost of the windowed game, seen from outside.
#
#   tools/startup/startup.sh [BUILD_DIR[:BUILD_DIR...]] [RUNS] [SCENE...]
#
# BUILD_DIR defaults to build/release, RUNS to 7, the scenes to "logo home tracing album child".
# Several build folders joined by ':' are run side by side (each run of each scene in every
# build in turn, rows marked [1], [2], ...), which is the fair way to compare two versions on a
# machine whose load changes.
#   logo     the game as a player starts it (logo, preloader, home)
#   home     --scene home
#   tracing  --trace sai (saya as the catalogue spells it: the tracing scene straight from the command line)
#   album    --scene "Album Suku Kata"
#   map      --scene "Peta Abc Besar" (a level map: its pulsing level and bobbing owl)
#   child    --autotrace sai --child --watch: the robot finger traces saya at a young child's pace
#            (about 25 s for the word) in the window, each frame drawn and shown as a player's; its
#            CPU over the 10 s is the cost of the tracing scene while a child traces
# One Xvfb at 1280x800 serves every run; the window is 1280x800 too. The runs are interleaved
# (one of each scene, RUNS times), each on a fresh data folder. For each scene it prints the
# min / median / max over the runs of: exec -> window mapped, exec -> first non-blank frame,
# RSS and threads after 10 s, CPU over those 10 s, the busiest single frame update of the run
# (--frame-times; each scene of the logo run on its own line below the table; not for the robot
# child), and for "logo" the time from the end of the preloader's wait to home's first frame. SDL_* variables set by the caller reach the game
# (SDL_RENDER_DRIVER=software, ...); JEJAK_STARTUP_SECONDS changes the 10 s; JEJAK_STARTUP_REST_FROM
# the second after a scene shows from which it counts as at rest (default 1; home moves for its
# first 20 s, so JEJAK_STARTUP_SECONDS=30 JEJAK_STARTUP_REST_FROM=22 sees it still); JEJAK_STARTUP_RAW=FILE
# keeps every probe line.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
IFS=: read -r -a BUILDS <<<"${1:-$ROOT/build/release}"
RUNS="${2:-7}"
shift $(($# > 2 ? 2 : $#))
SCENES=("$@")
[ ${#SCENES[@]} -gt 0 ] || SCENES=(logo home tracing album child)
SECONDS_MEASURED="${JEJAK_STARTUP_SECONDS:-10}"
REST_FROM="${JEJAK_STARTUP_REST_FROM:-1}"
# The probe of the first build watches every build's game.
PROBE="${BUILDS[0]}/startup_probe"
for f in "$PROBE" "${BUILDS[@]/%//jejak}"; do
  [ -x "$f" ] || { echo "startup: $f is missing (build the release first)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "startup: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/fb"
# -fbdir keeps the screen in a file the probe maps; -br a black root, so an undrawn window is flat.
Xvfb -screen 0 1280x800x24 -fbdir "$work/fb" -br -nolisten tcp -displayfd 3 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "startup: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 2; }
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY

# One argument a line (a scene name may hold spaces).
scene_args() {
  case "$1" in
    logo) ;;
    home) printf '%s\n' --scene home ;;
    tracing) printf '%s\n' --trace sai ;;
    album) printf '%s\n' --scene Album_Suku_Kata ;;
    map) printf '%s\n' --scene "Peta Abc Besar" ;;
    child) printf '%s\n' --autotrace sai --child --watch ;;
    *) echo "startup: unknown scene $1 (logo, home, tracing, album, map, child)" >&2; exit 2 ;;
  esac
}

raw="$work/raw.txt"
: >"$raw"
for ((run = 1; run <= RUNS; run++)); do
  for scene in "${SCENES[@]}"; do
    for b in "${!BUILDS[@]}"; do
      label="$scene"
      [ ${#BUILDS[@]} -gt 1 ] && label="$scene[$((b + 1))]"
      data="$work/data-$scene-$run-$b"
      mkdir "$data"
      echo "1280 800 0" >"$data/window.txt"
      mapfile -t args < <(scene_args "$scene")
      if line=$("$PROBE" --framebuffer "$work/fb/Xvfb_screen0" --seconds "$SECONDS_MEASURED" --rest-from "$REST_FROM" -- \
        "${BUILDS[$b]}/jejak" --data-dir "$data" --scene-times --frame-times "$data/frames.txt" "${args[@]}" \
        2>"$work/probe.err"); then
        # the busiest update of the run and of each scene in it
        busiest=$(awk '{ i = index($0, " scene "); j = index($0, " update "); s = substr($0, i + 7, j - i - 7)
                         gsub(/ /, "_", s); u = $(NF - 4) + 0
                         if (u > m[s]) m[s] = u; if (u > all) all = u }
                       END { if (NR) printf "busiest_update=%f", all / 1000;
                             for (s in m) printf " busiest:%s=%f", s, m[s] / 1000 }' "$data/frames.txt" 2>/dev/null || true)
        echo "$label $line $busiest" >>"$raw"
      else
        echo "startup: $label run $run failed: $(cat "$work/probe.err")" >&2
      fi
      rm -rf "$data"
    done
  done
done
[ -n "${JEJAK_STARTUP_RAW:-}" ] && cp "$raw" "$JEJAK_STARTUP_RAW"

PRELOADER_WAIT=$(python3 -c 'import json,sys;d=json.load(open(sys.argv[1]));print(next(c["delay"] for n in d["nodes"] for c in n.get("components",[]) if c["type"]=="PreLoaderManager"))' "$ROOT/assets/scenes/preloader.json")
echo "Xvfb 1280x800, $RUNS runs, figures min / median / max; CPU over ${SECONDS_MEASURED} s from the first frame${SDL_RENDER_DRIVER:+, SDL_RENDER_DRIVER=$SDL_RENDER_DRIVER}; load $(cut -d' ' -f1-3 /proc/loadavg)"
if [ ${#BUILDS[@]} -gt 1 ]; then
  for b in "${!BUILDS[@]}"; do echo "[$((b + 1))] ${BUILDS[$b]}"; done
fi
python3 - "$raw" "$PRELOADER_WAIT" <<'EOF'
import sys, statistics
raw, wait = sys.argv[1], float(sys.argv[2])
runs = {}
for line in open(raw):
    scene, *pairs = line.split()
    d = {k: float(v) for k, v in (p.split("=", 1) for p in pairs)}
    if "scene:home" in d and "scene:preloader" in d:
        d["home_after_wait"] = d["scene:home"] - d["scene:preloader"] - wait
    runs.setdefault(scene, []).append(d)
cols = [("window mapped", "mapped", 1000, "ms"), ("first frame", "first_frame", 1000, "ms"),
        ("RSS", "rss_mib", 1, "MiB"), ("threads", "threads", 1, ""), ("CPU", "cpu", 1, "%"),
        ("busiest update", "busiest_update", 1000.0, "ms")]
def cell(values, scale, unit):
    if not values:
        return "-"
    v = sorted(x * scale for x in values)
    fmt = "%.0f" if (scale == 1000 and type(scale) is int) or unit == "" else "%.1f"
    return " / ".join(fmt % x for x in (v[0], statistics.median(v), v[-1])) + (" " + unit if unit else "")
print("| scene | runs | " + " | ".join(c[0] for c in cols) + " |")
print("|---" * (len(cols) + 2) + "|")
for scene, ds in runs.items():
    print("| %s | %d | " % (scene, len(ds)) + " | ".join(cell([d[k] for d in ds if k in d], s, u) for _, k, s, u in cols) + " |")
extra = []
for scene, ds in runs.items():
    for key in sorted({k for d in ds for k in d if k.startswith("cpu:")}):
        state = "while the robot child traces" if scene.startswith("child") else "at rest"
        extra.append("%s: CPU %s in %s %s" % (scene, state, key[4:].replace("_", " "), cell([d[key] for d in ds if key in d], 1, "%")))
    for key in sorted({k for d in ds for k in d if k.startswith("busiest:")}):
        if len({k for d in ds for k in d if k.startswith("busiest:")}) > 1:
            extra.append("%s: busiest update in %s %s" % (scene, key[8:].replace("_", " "), cell([d[key] for d in ds if key in d], 1000.0, "ms")))
    if any("home_after_wait" in d for d in ds):
        extra.append("%s: preloader's wait over -> home's first frame %s" % (scene, cell([d["home_after_wait"] for d in ds if "home_after_wait" in d], 1000, "ms")))
for e in extra:
    print(e)
EOF

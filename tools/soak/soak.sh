#!/usr/bin/env bash
# The soak: every scene of the build list played by a random hand mixed with the robot
# finger's strokes, under the sanitizer build, for a given time per scene, with the memory
# sampled as it goes. Fails on any sanitizer report, crash or non-zero exit.
#
#   tools/soak/soak.sh [--minutes M | --seconds S] [--seed N] [--jobs J] [--build DIR] [SCENE...]
#   tools/soak/soak.sh --kills [--every N] [--build DIR] [MAP...]
#
# --kills: the game stopped with SIGKILL at every frame of a finished level's last stroke and
# celebration and after every durable write of its road (jejak-kills, built beside the game), on
# the syllables map (its own files), the letters map (the settings store) and the two reading maps
# (a level read card by card; one with files, one with keys) unless maps are named; after each stop the game starts again and the data folder must hold a wallet of 100 plus
# the stars kept, with every completed level's stars. --every N stops at every N-th frame only.
#
# Defaults: 1 minute per scene, seed 1, one scene at a time, build/asan, every scene of
# assets/scenes/build.json. --jobs plays up to J scenes at once (each run is one process).
# One line per scene at the end: frames, events, letters and words finished, scene loads,
# reports, and the resident memory at the start and the end. Logs go to DIR/soak/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

seconds=60 seed=1 jobs=1 build="$ROOT/build/asan" kills=0 every=1
scenes=()
while [ $# -gt 0 ]; do
  case "$1" in
    --kills) kills=1; shift ;;
    --every) every="$2"; shift 2 ;;
    --minutes) seconds=$(( $2 * 60 )); shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) scenes+=("$1"); shift ;;
  esac
done
if [ "$kills" = 1 ]; then
  [ ${#scenes[@]} -gt 0 ] || scenes=("Peta Abc Kecil" "Peta Abc Besar" "Peta Membaca Akhir" "Peta Membaca Awal")
  [ -x "$build/jejak" ] && [ -x "$build/jejak-kills" ] ||
    { echo "soak: no jejak and jejak-kills in $build (build them first)" >&2; exit 2; }
  # One map per process, side by side: each plays on folders of its own.
  logs="$build/soak"
  mkdir -p "$logs"
  for map in "${scenes[@]}"; do
    "$build/jejak-kills" --game "$build/jejak" --every "$every" "$map" >"$logs/kills-$map.log" 2>&1 &
  done
  status=0
  wait || status=1
  for map in "${scenes[@]}"; do
    cat "$logs/kills-$map.log"
    grep -qE "^kills $map: frames .* ([0-9]+) kills, \1 survived .* ([0-9]+) kills, \2 survived" \
      "$logs/kills-$map.log" || status=1
  done
  [ $status -eq 0 ] && echo "soak: every kill survived" || echo "soak: FAILED (logs in $logs)" >&2
  exit $status
fi
if [ ${#scenes[@]} -eq 0 ]; then
  mapfile -t scenes < <(python3 -c 'import json,sys; print("\n".join(json.load(open(sys.argv[1]))))' \
    "$ROOT/assets/scenes/build.json")
fi
game="$build/jejak"
[ -x "$game" ] || { echo "soak: no game at $game (build it first: ./test builds build/asan)" >&2; exit 2; }

logs="$build/soak"
mkdir -p "$logs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

case "$jobs" in ''|*[!0-9]*|0) echo "soak: --jobs takes a positive number" >&2; exit 2 ;; esac

# One scene: its log, and its exit status beside it.
play() {
  local scene="$1" log="$logs/$1.log"
  set +e
  "$game" --headless --scene "$scene" --seed "$seed" --soak "$seconds" >"$log" 2>&1
  echo $? >"$log.exit"
}

running=0
for scene in "${scenes[@]}"; do
  rm -f "$logs/$scene.log.exit"
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  play "$scene" &
  running=$((running + 1))
done
wait || true

status=0
for scene in "${scenes[@]}"; do
  log="$logs/$scene.log"
  code=$(cat "$log.exit" 2>/dev/null || echo "none")
  reports=$(grep -cE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$log" || true)
  line=$(grep -E "^soak $scene: frames" "$log" | tail -1 || true)
  [ -n "$line" ] || line="soak $scene: no summary (the run ended early)"
  echo "$line reports $reports exit $code"
  if [ "$code" != 0 ] || [ "$reports" -ne 0 ]; then status=1; fi
done
[ $status -eq 0 ] && echo "soak: passed" || echo "soak: FAILED (logs in $logs)" >&2
exit $status

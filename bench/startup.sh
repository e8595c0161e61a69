#!/usr/bin/env bash
# Start-up of the windowed game, measured from the moment it is run: to the first shown frame
# of the logo, and to the first shown frame of "home" with the logo's and the preloader's
# waits taken off (what is left is loading, warming and drawing).
#
#   bench/startup.sh BUILD_DIR [RUNS]
#
# Runs the game RUNS times (default 5) on a fresh data folder each, under xvfb-run when there
# is no display, and prints the median of each figure in milliseconds.
set -euo pipefail
BUILD="${1:?usage: bench/startup.sh BUILD_DIR [RUNS]}"
RUNS="${2:-5}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
GAME="$BUILD/jejak"
# The scenes' own waits, read from the scene files.
LOGO_WAIT=$(python3 -c 'import json,sys;d=json.load(open(sys.argv[1]));print(next(c["sleepTime"] for n in d["nodes"] for c in n.get("components",[]) if c["type"]=="Logo"))' "$ROOT/assets/scenes/logo.json")
PRELOADER_WAIT=$(python3 -c 'import json,sys;d=json.load(open(sys.argv[1]));print(next(c["delay"] for n in d["nodes"] for c in n.get("components",[]) if c["type"]=="PreLoaderManager"))' "$ROOT/assets/scenes/preloader.json")

display=()
if [ -z "${DISPLAY:-}" ]; then display=(xvfb-run -a -s "-screen 0 1920x1080x24"); fi

logo=() home=()
for ((i = 0; i < RUNS; i++)); do
  data="$(mktemp -d)"
  out="$(mktemp)"
  # The game quits by itself once home has been shown for a moment.
  "${display[@]}" bash -c 'echo $(($(date +%s%N) / 1000)) >"$1.start"; exec "$2" --data-dir "$3" --scene-times --frames 400' \
    _ "$out" "$GAME" "$data" >"$out" 2>/dev/null || true
  start=$(cat "$out.start")
  l=$(awk '/^scene logo shown at/ {print $5; exit}' "$out")
  h=$(awk '/^scene home shown at/ {print $5; exit}' "$out")
  [ -n "$l" ] && [ -n "$h" ] || { echo "startup: run $i did not reach home" >&2; cat "$out" >&2; exit 1; }
  logo+=("$(((l - start) / 1000))")
  home+=("$(python3 -c "print(round(($h - $start) / 1000 - ($LOGO_WAIT + $PRELOADER_WAIT) * 1000))")")
  rm -rf "$data" "$out" "$out.start"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
echo "exec -> first logo frame:           $(median "${logo[@]}") ms   (runs: ${logo[*]})"
echo "exec -> first home frame, less waits: $(median "${home[@]}") ms   (runs: ${home[*]}; waits ${LOGO_WAIT} s + ${PRELOADER_WAIT} s)"

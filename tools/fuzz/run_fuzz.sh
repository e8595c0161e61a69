#!/usr/bin/env bash
# Builds the progress-file reader's fuzz target with clang (libFuzzer, ASan, UBSan) and runs
# it for a short time from a seed corpus of the reference files.
# Usage: tools/fuzz/run_fuzz.sh BUILD_ROOT SECONDS   (SECONDS from 1 to 30)
# Exits non-zero when the build fails or the fuzzer reports a crash, leak or sanitizer error;
# the failing input is kept in BUILD_ROOT/fuzz/artifacts/.
set -euo pipefail

if [ $# -ne 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]] || [ "$2" -lt 1 ] || [ "$2" -gt 30 ]; then
  echo "usage: $0 BUILD_ROOT SECONDS   (SECONDS from 1 to 30)" >&2
  exit 2
fi
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD_ROOT="$1"
DURATION="$2"
TESTDATA="$ROOT/tests/data"
OUT="$BUILD_ROOT/fuzz"
CXX="${FUZZ_CXX:-clang++}"

mkdir -p "$OUT/seeds" "$OUT/corpus" "$OUT/artifacts"
cp "$TESTDATA"/nrbf/*.dat "$OUT/seeds/"

SOURCES=(
  "$ROOT/tools/fuzz/int_list_file_fuzzer.cpp"
  "$ROOT/maps/level_files/int_list_file.cpp"
  "$ROOT/platform/storage/atomic_file.cpp"
  "$ROOT/platform/storage/kill_point.cpp"
)
# Rebuild only when a source is newer than the binary.
needBuild=1
if [ -x "$OUT/int_list_file_fuzzer" ]; then
  needBuild=0
  for s in "${SOURCES[@]}" "$ROOT/maps/level_files/int_list_file.h" "$ROOT/platform/storage/atomic_file.h" \
    "$ROOT/platform/storage/kill_point.h"; do
    [ "$s" -nt "$OUT/int_list_file_fuzzer" ] && needBuild=1
  done
fi
if [ "$needBuild" -eq 1 ]; then
  "$CXX" -std=c++20 -O1 -g -Wall -Wextra -Wpedantic -Werror -I "$ROOT" \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer \
    "${SOURCES[@]}" -o "$OUT/int_list_file_fuzzer.new"
  mv "$OUT/int_list_file_fuzzer.new" "$OUT/int_list_file_fuzzer"
fi

# New inputs go to corpus/ (kept between runs); seeds/ is read only.
ASAN_OPTIONS="abort_on_error=0:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}" \
  "$OUT/int_list_file_fuzzer" -max_total_time="$DURATION" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$OUT/artifacts/" "$OUT/corpus" "$OUT/seeds" \
  >"$OUT/fuzz.log" 2>&1 || {
    status=$?
    tail -n 60 "$OUT/fuzz.log" >&2
    echo "fuzz: the reader failed (exit $status); see $OUT/fuzz.log and $OUT/artifacts/" >&2
    exit 1
  }
echo "fuzz: $(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$OUT/fuzz.log" | grep -Eo '[0-9]+$' || echo '?') runs in ${DURATION}s, no failure"

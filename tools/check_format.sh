#!/usr/bin/env bash
# Checks that every tracked C++ file is laid out as clang-format writes it (the repository's .clang-format).
#   tools/check_format.sh         lists the files that differ
#   tools/check_format.sh --fix   formats those files in place
set -euo pipefail

# 1: a file that differs fails the check (and ./test). 0: differences are only reported, while the tree
# has not yet been formatted as a whole.
STRICT=1

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
if ! command -v clang-format >/dev/null 2>&1; then
  echo "format: clang-format is not installed: not checked"
  exit 0
fi
files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
  mapfile -d '' files < <(find . \( -path ./build -o -path ./.cache \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
[ ${#files[@]} -gt 0 ] || exit 0

if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  echo "format: formatted ${#files[@]} files"
  exit 0
fi
differing="$(clang-format --dry-run "${files[@]}" 2>&1 | sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: .*/\1/p' | sort -u)"
if [ -z "$differing" ]; then
  echo "format: ${#files[@]} files as clang-format writes them"
  exit 0
fi
count=$(wc -l <<<"$differing")
echo "format: $count of ${#files[@]} files differ from clang-format's layout (tools/check_format.sh --fix):"
sed 's/^/  /' <<<"$differing"
if [ "$STRICT" = 1 ]; then exit 1; fi
echo "format: (reported only, not yet a failure)"

#!/usr/bin/env bash
# Makes the letter templates from the committed stroke descriptions.
#
#   tools/letters/make_letters.sh BUILD_DIR
#
# BUILD_DIR is a configured and built CMake folder of this repository; the script runs its
# tools/letters/letter_templates. It needs the media of tools/content/make_content.sh (run that first: the
# placeholders use its letter pictures, the templates its letter clips). Output, inside .cache/content/:
#   templates/letters/<enumerator>.json               traced letter templates
#   templates/letters/placeholders/<enumerator>.json  placeholder templates
#   templates/letters/catalogue.json                  the ShapesManager of the 52 letter codes
#   templates/letters/letters.json                    index: codes, dummyLetterGO, every stroke's centre line
#   pictures/strokes/...                              tracks, guides, fill pictures, order numbers, hint hand
# and the overlays of tracks on glyphs with their figures in .cache/letters-report/.
# The run is skipped when nothing it reads has changed (a hash of its inputs, this script and the tool
# sources is kept in templates/letters/.stamp) and every file it made is still there. A run builds into a
# fresh folder and replaces the old output only when it has succeeded; make_content.sh replacing
# .cache/content takes the stamp with it, so the next run makes the letters again.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
CONTENT="$ROOT/.cache/content"
OUT_TEMPLATES="$CONTENT/templates/letters"
OUT_PICTURES="$CONTENT/pictures/strokes"
REPORT="$ROOT/.cache/letters-report"
NASKH=/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf
DIGITS=/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf
HAND="$ROOT/third_party/twemoji/1f446.svg"

BUILD="${1:?usage: tools/letters/make_letters.sh BUILD_DIR}"
BUILD="$(cd "$BUILD" && pwd)"
TOOL="$BUILD/tools/letters/letter_templates"

inputs_hash() {
  {
    cat "${BASH_SOURCE[0]}" "$ROOT"/tools/letters/*.cpp "$ROOT"/tools/letters/*.h "$ROOT"/tools/letters/CMakeLists.txt \
      "$ROOT"/tools/common/*.h
    cat "$ROOT"/assets/content/letter_strokes.json "$ROOT"/assets/content/letter_codes.json \
      "$ROOT"/assets/content/alphabet.json
    cat "$CONTENT/.stamp" 2>/dev/null || true
    sha256sum "$NASKH" "$DIGITS" "$HAND"
  } | sha256sum | cut -d' ' -f1
}

HASH="$(inputs_hash)"
if [ -f "$OUT_TEMPLATES/.stamp" ] && [ "$(cat "$OUT_TEMPLATES/.stamp")" = "$HASH" ] && [ -f "$OUT_TEMPLATES/.manifest" ]; then
  complete=1
  while IFS= read -r f; do
    [ -f "$CONTENT/$f" ] || { complete=0; break; }
  done <"$OUT_TEMPLATES/.manifest"
  if [ "$complete" = 1 ]; then
    echo "letters: up to date ($(wc -l <"$OUT_TEMPLATES/.manifest") files)"
    exit 0
  fi
fi

[ -x "$TOOL" ] || { echo "make_letters: $TOOL is missing: build $BUILD first" >&2; exit 1; }
# The stamp hashes the tool's sources, so a tool older than its sources would make stale templates under it.
stale="$(find "$ROOT/tools/letters" "$ROOT/tools/common" \( -name '*.cpp' -o -name '*.h' \) -newer "$TOOL" | head -1)"
[ -z "$stale" ] || { echo "make_letters: $stale is newer than $TOOL: build it first" >&2; exit 1; }
[ -f "$CONTENT/.stamp" ] || { echo "make_letters: $CONTENT is missing: run tools/content/make_content.sh first" >&2; exit 1; }
for f in "$NASKH" "$DIGITS" "$HAND"; do
  [ -f "$f" ] || { echo "make_letters: $f is missing: run tools/setup.sh" >&2; exit 1; }
done

start=$(date +%s)
NEW="$ROOT/.cache/letters.new"
rm -rf "$NEW" "$REPORT.new"
mkdir -p "$NEW"
trap 'rm -rf "$NEW" "$REPORT.new"' EXIT
"$TOOL" --assets "$ROOT/assets" --content "$CONTENT" --out "$NEW" --font "$NASKH" --digits "$DIGITS" \
  --hand "$HAND" --report "$REPORT.new" >"$NEW/report.txt"

(cd "$NEW" && find templates pictures -type f ! -name '.*' | sort >manifest)
rm -rf "$OUT_TEMPLATES" "$OUT_PICTURES" "$REPORT"
mkdir -p "$(dirname "$OUT_TEMPLATES")" "$(dirname "$OUT_PICTURES")"
mv "$NEW/templates/letters" "$OUT_TEMPLATES"
mv "$NEW/pictures/strokes" "$OUT_PICTURES"
mv "$NEW/manifest" "$OUT_TEMPLATES/.manifest"
mv "$REPORT.new" "$REPORT"
mv "$NEW/report.txt" "$REPORT/report.txt"
echo "$HASH" >"$OUT_TEMPLATES/.stamp"
rm -rf "$NEW"
trap - EXIT
echo "letters: made $(wc -l <"$OUT_TEMPLATES/.manifest") files in .cache/content in $(($(date +%s) - start)) s" \
  "(figures in .cache/letters-report/report.md)"

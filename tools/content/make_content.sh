#!/usr/bin/env bash
# Makes the game's generated media from the committed content data.
#
#   tools/content/make_content.sh BUILD_DIR
#
# BUILD_DIR is a configured and built CMake folder of this repository; the script runs its
# tools/content/glyph_svg and tools/content/content_jobs. Output: <repo>/.cache/content/, laid out as the
# game looks it up (content/content_paths.h):
#   audio/letters/<enumerator>.ogg  audio/words/<rumi>.ogg  audio/praise/*.ogg  audio/prompts/*.ogg
#   audio/syllables/<rumi>.ogg (ba, bi, bu, ...: the syllables map's levels)  audio/sfx/*.ogg  audio/music/*.ogg
#   pictures/words/<rumi>.svg (twemoji)  pictures/letters/<enumerator>.svg  pictures/letters/forms/*.svg
#   pictures/jawi/words/<rumi>.svg  pictures/jawi/categories/<name>.svg  pictures/praise/*.svg
#   pictures/effects/*.svg and pictures/ui/<control>.svg (twemoji)  fonts/*.ttf|otf
#   templates/content/word_library.json  templates/content/jawi_library.json
# The run is skipped when nothing it reads has changed (a hash of its inputs, this script and the tool
# sources (tools/content/, content/) is kept in .cache/content/.stamp) and every file it made is still there. A run builds into a
# fresh folder and replaces the old output only when it has succeeded.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="$ROOT/.cache/content"
TWEMOJI="$ROOT/third_party/twemoji"
NASKH_DIR=/usr/share/fonts/truetype/noto
LATIN_DIR=/usr/share/fonts/opentype/comic-neue
FONTS=("$NASKH_DIR/NotoNaskhArabic-Regular.ttf" "$NASKH_DIR/NotoNaskhArabic-Bold.ttf"
       "$LATIN_DIR/ComicNeue-Regular.otf" "$LATIN_DIR/ComicNeue-Bold.otf")
RATE=44100
# Loudness of each kind of clip (integrated, LUFS, as the game's meter measures the mono file; played on
# both channels of the stereo output a clip sounds 3 LU louder, so speech comes out at -16 LUFS): speech
# is a pre-reader's only instruction and stands clearly over everything; effects sit below it and the
# music well below, so the music never covers a word even before it is lowered under speech.
SPEECH_LUFS=-19
EFFECT_LUFS=-23
MUSIC_LUFS=-28

# normalise IN OUT LUFS: IN brought to the loudness LUFS as OUT, its peaks held under full scale. The
# limiter takes a little off loud speech, so a second pass makes up what the first one fell short.
loudness_of() { sox "$1" -t raw -e floating-point -b 32 -c 1 -r $RATE - | "$JOBS_TOOL" --loudness $RATE 1; }
apply_gain() {
  local gain
  gain="$(awk -v t="$3" -v l="$(loudness_of "$1")" 'BEGIN { printf "%.2f", (l < -70 ? 0 : t - l) }')"
  # (sox reads a negative number after -l as an option: the limiter only where the gain raises)
  case "$gain" in
    -*) sox "$1" "$2" gain "$gain" ;;
    *) sox "$1" "$2" gain -l "$gain" ;;
  esac
}
normalise() {
  apply_gain "$1" "$2.pass.wav" "$3"
  apply_gain "$2.pass.wav" "$2.pass2.wav" "$3"
  sox "$2.pass2.wav" -C 4 "$2"
  rm -f "$2.pass.wav" "$2.pass2.wav"
}

# ---- one job, run by xargs in parallel: --job KIND OUTPUT [ARGS...] -----------------------------------

# Speech for small listeners: espeak-ng's Malay voice slower and a little higher than its defaults
# (-s 120 words a minute, pitch 62 of 99), trimmed and faded; a gentle compander evens out loud and
# soft syllables, and every clip is brought to the speech loudness.
speak() {
  local out="$1" text="$2" wav="$1.wav"
  espeak-ng -v ms -s 120 -p 62 -w "$wav" -- "$text"
  sox "$wav" "$wav.even.wav" silence 1 0.01 0.3% fade t 0.005 reverse silence 1 0.01 0.3% fade t 0.02 reverse \
    compand 0.02,0.25 -60,-60,-30,-18,0,-8 -9 -60 norm -6
  normalise "$wav.even.wav" "$out" $SPEECH_LUFS
  rm -f "$wav" "$wav.even.wav"
}

# tone FILE SECONDS WAVE PITCH [EFFECTS...]: one note; PITCH is sox's %semitones from A4.
tone() {
  local file="$1" seconds="$2" wave="$3" pitch="$4"; shift 4
  sox -r $RATE -c 1 -n "$file" synth "$seconds" "$wave" "$pitch" "$@"
}

# notes OUT STEP WAVE PITCH...: a run of notes, STEP seconds apart, the last one left to ring.
notes() {
  local out="$1" step="$2" wave="$3"; shift 3
  local parts=() i=0 count=$#
  for pitch in "$@"; do
    i=$((i + 1))
    local len="$step"
    [ "$i" -eq "$count" ] && len=0.45
    tone "$out.$i.wav" "$len" "$wave" "$pitch" fade q 0.004 "$len" "$len"
    parts+=("$out.$i.wav")
  done
  sox "${parts[@]}" "$out.wav"
  rm -f "${parts[@]}"
}

effect() {
  local out="$1" name="$2" tmp="$1.tmp.wav"
  case "$name" in
    click) tone "$tmp" 0.035 sine 1500 fade q 0.002 0.035 0.03 ;;
    correct) notes "$tmp" 0.11 pluck %15 %22 && mv "$tmp.wav" "$tmp" ;;
    wrong) tone "$tmp" 0.4 triangle 300-170 lowpass 1500 fade q 0.01 0.4 0.2 ;;
    star) notes "$tmp" 0.07 pluck %19 %22 %27 %31 && mv "$tmp.wav" "$tmp" ;;
    locked) tone "$tmp" 0.18 square 110 vol 0.5 lowpass 500 fade q 0.005 0.18 0.12 ;;
    letter_completed) notes "$tmp" 0.1 pluck %3 %7 %10 %15 && mv "$tmp.wav" "$tmp" ;;
    pop) tone "$tmp" 0.08 sine 350-1200 fade q 0.004 0.08 0.05 ;;
    whoosh) tone "$tmp" 0.6 pinknoise bandpass 1200 1.5q fade q 0.25 0.6 0.3 ;;
    # The celebration: a rising major arpeggio that ends on its octave, left to ring.
    jingle) notes "$tmp" 0.12 pluck %3 %7 %10 %15 %19 %22 %27 && mv "$tmp.wav" "$tmp" ;;
    # A tap sparkle: two high bell-like notes.
    sparkle) notes "$tmp" 0.05 sine %34 %39 && mv "$tmp.wav" "$tmp" ;;
    # A confetti burst: a short noise pop under a quick rising pluck.
    confetti) tone "$tmp.a.wav" 0.3 whitenoise vol 0.4 highpass 2000 fade q 0.002 0.3 0.28 &&
      notes "$tmp.b" 0.06 pluck %15 %22 %27 && sox -m "$tmp.a.wav" "$tmp.b.wav" "$tmp" &&
      rm -f "$tmp.a.wav" "$tmp.b.wav" ;;
    *) echo "make_content: unknown effect $name" >&2; return 1 ;;
  esac
  normalise "$tmp" "$out" $EFFECT_LUFS
  rm -f "$tmp"
}

# A music loop: the bar pattern plays twice through a reverb and the second pass is kept, so the tail
# of the last notes is already in the first ones and the loop joins without a click.
# music OUT BPM SHIFT STEPS_PER_BEAT CHORD... (a chord is four pitches as %semitones, one bar each)
music() {
  local out="$1" bpm="$2" shift_="$3" perBeat="$4"; shift 4
  local work="$out.d"
  mkdir -p "$work"
  local step=$((RATE * 60 / bpm / perBeat))       # samples per arpeggio step
  local bar=$((step * perBeat * 4))
  local loop=$((bar * $#))
  local arp=(0 1 2 3 2 1 2 3)                      # chord tone of each step, repeated over the bar
  local files=() n=0 pass b s
  sox -r $RATE -c 1 -n "$work/silence.wav" synth "$((2 * loop))s" sine 0 vol 0
  files+=(-v 1 "$work/silence.wav")
  for pass in 0 1; do
    b=0
    for chord in "$@"; do
      read -r -a tones <<<"$chord"
      local barStart=$((pass * loop + b * bar))
      # a soft sine bass under each bar
      n=$((n + 1))
      tone "$work/$n.wav" "$(((bar * 9 / 10)))s" sine "%$((tones[0] - 12 + shift_))" \
        vol 0.35 fade q 0.05 "$(((bar * 9 / 10)))s" 0.4 pad "${barStart}s"
      files+=(-v 1 "$work/$n.wav")
      for ((s = 0; s < perBeat * 4; s++)); do
        n=$((n + 1))
        local pitch=$((tones[arp[s % 8]] + shift_))
        tone "$work/$n.wav" "$((step * 3))s" pluck "%$pitch" vol 0.3 fade q 0.005 "$((step * 3))s" \
          "$((step * 2))s" pad "$((barStart + s * step))s"
        files+=(-v 1 "$work/$n.wav")
      done
      b=$((b + 1))
    done
  done
  sox -V1 -m "${files[@]}" "$work/mix.wav" reverb 30 50 70 trim "${loop}s" "${loop}s"
  normalise "$work/mix.wav" "$out" $MUSIC_LUFS
  rm -rf "$work"
}

if [ "${1:-}" = "--job" ]; then
  kind="$2"; shift 2
  case "$kind" in
    speak) speak "$@" ;;
    effect) effect "$@" ;;
    music) music "$@" ;;
    *) echo "make_content: unknown job $kind" >&2; exit 1 ;;
  esac
  exit 0
fi

# ---- the whole run --------------------------------------------------------------------------------------

BUILD="${1:?usage: tools/content/make_content.sh BUILD_DIR}"
BUILD="$(cd "$BUILD" && pwd)"
GLYPH="$BUILD/tools/content/glyph_svg"
JOBS_TOOL="$BUILD/tools/content/content_jobs"
export JOBS_TOOL  # the jobs measure loudness with it

inputs_hash() {
  {
    cat "${BASH_SOURCE[0]}" "$ROOT"/tools/content/*.cpp "$ROOT"/tools/content/CMakeLists.txt \
      "$ROOT"/content/*.h "$ROOT"/content/*.cpp "$ROOT"/tools/common/*.h
    cat "$ROOT"/assets/content/*.json
    sha256sum "${FONTS[@]}"
    cat "$TWEMOJI"/*.svg
    espeak-ng --version
    sox --version
  } | sha256sum | cut -d' ' -f1
}

HASH="$(inputs_hash)"
if [ -f "$OUT/.stamp" ] && [ "$(cat "$OUT/.stamp")" = "$HASH" ] && [ -f "$OUT/.manifest" ]; then
  complete=1
  while IFS= read -r f; do
    [ -f "$OUT/$f" ] || { complete=0; break; }
  done <"$OUT/.manifest"
  if [ "$complete" = 1 ]; then
    echo "content: up to date ($(wc -l <"$OUT/.manifest") files in .cache/content)"
    exit 0
  fi
fi

for tool in "$GLYPH" "$JOBS_TOOL"; do
  [ -x "$tool" ] || { echo "make_content: $tool is missing: build $BUILD first" >&2; exit 1; }
done
# The stamp hashes the tools' sources, so tools older than their sources would make stale media under it.
# A source newer than the newest tool was never built (a source newer than only one tool may
# simply not be that tool's).
newest="$JOBS_TOOL"; [ "$GLYPH" -nt "$newest" ] && newest="$GLYPH"
stale="$(find "$ROOT/content" "$ROOT/tools/content" "$ROOT/tools/common" \( -name '*.cpp' -o -name '*.h' \) \
  -newer "$newest" | head -1)"
[ -z "$stale" ] || { echo "make_content: $stale is newer than the tools in $BUILD: build it first" >&2; exit 1; }
for font in "${FONTS[@]}"; do
  [ -f "$font" ] || { echo "make_content: font $font is missing" >&2; exit 1; }
done

start=$(date +%s)
NEW="$OUT.new"
rm -rf "$NEW"
mkdir -p "$NEW"/audio/{letters,syllables,instructions,words,praise,prompts,sfx,music} \
  "$NEW"/pictures/{words,letters/forms,jawi/words,jawi/categories,praise,effects,ui,skins} "$NEW"/fonts
# On failure: stop the sound jobs still running and drop the half-made folder.
trap 'kill $(jobs -p) 2>/dev/null; wait; rm -rf "$NEW"' EXIT

# content_jobs writes the word and letter libraries' templates and turns the alphabet and the word catalogue into job lines: KIND, a tab, a path relative to the
# output, a tab, the text or picture code.
"$JOBS_TOOL" "$ROOT/assets" "$NEW" >"$NEW/jobs.tsv"

# Speech and sound jobs go to xargs as NUL-separated argument lists of four: --job KIND OUTPUT ARG.
{
  while IFS=$'\t' read -r kind path arg; do
    if [ "$kind" = speak ]; then printf '%s\0' --job speak "$NEW/$path" "$arg"; fi
  done <"$NEW/jobs.tsv"
  for phrase in "praise/bagus:Bagus!" "praise/pandai:Pandai!" "praise/hebat:Hebat!" \
    "praise/syabas:Syabas!" "praise/semua:Syabas! Kamu pandai!" "prompts/cuba_lagi:Cuba lagi." \
    "prompts/selamat_datang:Selamat datang ke Jejak Jawi!" "prompts/jom_belajar:Jom kita belajar Jawi!" \
    "prompts/tekan_gambar:Tekan gambar untuk bermain." \
    "prompts/kumpul_huruf:Tekan untuk gerakkan ikan. Kumpul huruf ikut urutan." \
    "prompts/padan_kad:Buka dua kad. Cari gambar yang sama." \
    "prompts/siapa_nama_saya:Apa nama gambar ini? Tekan namanya." \
    "prompts/siapa_saya:Siapa saya? Tekan kad saya." \
    "prompts/membaca:Tekan kad oren. Baca huruf dan perkataan."; do
    printf '%s\0' --job speak "$NEW/audio/${phrase%%:*}.ogg" "${phrase#*:}"
  done
  # The open syllables of the syllables map (tools/maps/make_map_scenes.py), each said as written.
  for consonant in b t c d k l m n p r s j; do
    for vowel in a i u; do
      printf '%s\0' --job speak "$NEW/audio/syllables/$consonant$vowel.ogg" "$consonant$vowel"
    done
  done
  for name in click correct wrong star locked letter_completed pop whoosh jingle sparkle confetti; do
    printf '%s\0' --job effect "$NEW/audio/sfx/$name.ogg" "$name"
  done
} | xargs -0 -n 4 -P "$(nproc)" "${BASH_SOURCE[0]}" &
speech=$!

# The two music loops take longest: start them beside the speech.
"${BASH_SOURCE[0]}" --job music "$NEW/audio/music/calm.ogg" 72 0 2 \
  "-9 -5 -2 3" "-12 -9 -5 0" "-16 -12 -9 -4" "-14 -10 -7 -2" &
calm=$!
"${BASH_SOURCE[0]}" --job music "$NEW/audio/music/play.ogg" 112 12 2 \
  "-9 -5 -2 3" "-14 -10 -7 -2" "-12 -9 -5 0" "-16 -12 -9 -4" &
play=$!

# Pictures: twemoji files copied, Jawi drawn from Noto Naskh Arabic. Each glyph batch shares one height.
while IFS=$'\t' read -r kind path arg; do
  if [ "$kind" = emoji ]; then
    [ -f "$TWEMOJI/$arg.svg" ] || { echo "make_content: twemoji $arg.svg is missing for $path" >&2; exit 1; }
    cp "$TWEMOJI/$arg.svg" "$NEW/$path"
    echo "$arg" >>"$NEW/twemoji-used"
  fi
done <"$NEW/jobs.tsv"
# The pictures of the praise pop-ups, the particle effects and the game's own controls (home
# screen, panels, parent gate), by twemoji code.
for picture in praise/bagus:1f44d praise/pandai:1f31f praise/hebat:1f4aa praise/syabas:1f44f \
  effects/sparkle:2728 effects/star:2b50 effects/confetti:1f38a \
  ui/owl:1f989 ui/settings:2699 ui/star:2b50 ui/heart:2764 ui/games:1f3ae ui/door:1f6aa ui/yes:2705 \
  ui/no:274c ui/music:1f3b5 ui/speaker:1f50a ui/map:1f5fa ui/book:1f4d6 ui/pencil:270f ui/lock:1f512 \
  ui/family:1f46a ui/letter:1f48c ui/home:1f3e0 ui/back:2b05 ui/thumbs:1f44d ui/point:1f446; do
  [ -f "$TWEMOJI/${picture#*:}.svg" ] || { echo "make_content: twemoji ${picture#*:}.svg is missing" >&2; exit 1; }
  cp "$TWEMOJI/${picture#*:}.svg" "$NEW/pictures/${picture%%:*}.svg"
  echo "${picture#*:}" >>"$NEW/twemoji-used"
done
# The owl's outfits: hats and hand items by twemoji code, and the owl looks as recolourings of the owl
# (its dark feathers, then its light face and belly; owl_perang is the owl as it is).
for picture in skins/hat_topi:1f9e2 skins/hat_pita:1f380 skins/hat_topi_bunga:1f452 skins/hat_topi_tinggi:1f3a9 \
  skins/hat_mahkota:1f451 skins/hand_bunga_raya:1f33a skins/hand_belon:1f388 skins/hand_gula_gula:1f36d \
  skins/hand_bola:26bd skins/hand_layang_layang:1fa81 skins/hand_tongkat_sakti:1fa84; do
  [ -f "$TWEMOJI/${picture#*:}.svg" ] || { echo "make_content: twemoji ${picture#*:}.svg is missing" >&2; exit 1; }
  cp "$TWEMOJI/${picture#*:}.svg" "$NEW/pictures/${picture%%:*}.svg"
  echo "${picture#*:}" >>"$NEW/twemoji-used"
done
for look in perang:662113:C1694F putih:8A96A3:F4F6F8 biru:1F4E8C:6FB7E8 merah_jambu:B03A6F:F7A8C8 \
  hijau:1E6B3A:7BD389 ungu:5B2C83:BC98E6 emas:9C6B00:F2C94C; do
  IFS=: read -r name dark light <<<"$look"
  sed -e "s/#662113/#$dark/g" -e "s/#C1694F/#$light/g" "$TWEMOJI/1f989.svg" >"$NEW/pictures/skins/owl_$name.svg"
done
# third_party/twemoji keeps only what the game uses (1f446, the hint's hand, is tools/letters/'s).
echo 1f446 >>"$NEW/twemoji-used"
unused="$(cd "$TWEMOJI" && ls -- *.svg | sed 's/\.svg$//' | sort | comm -23 - <(sort -u "$NEW/twemoji-used"))"
[ -z "$unused" ] || { echo "make_content: nothing uses these in $TWEMOJI: $(echo $unused)" >&2; exit 1; }
rm -f "$NEW/twemoji-used"
for batch in glyph-letter glyph-form glyph-word; do
  awk -F'\t' -v kind="$batch" -v dir="$NEW/" '$1 == kind { print dir $2 "\t" $3 }' "$NEW/jobs.tsv" |
    "$GLYPH" "$NASKH_DIR/NotoNaskhArabic-Regular.ttf"
done
cp "${FONTS[@]}" "$NEW/fonts/"
# Where each font came from (NAME, a tab, the file): a package build links to those files instead of
# carrying copies (JEJAK_SYSTEM_FONTS in cmake/install.cmake).
for font in "${FONTS[@]}"; do printf '%s\t%s\n' "$(basename "$font")" "$font"; done >"$NEW/fonts/.sources"

status=0
wait "$speech" || status=1
wait "$calm" || status=1
wait "$play" || status=1
[ "$status" = 0 ] || { echo "make_content: a sound job failed" >&2; exit 1; }

rm -f "$NEW/jobs.tsv"
(cd "$NEW" && find . -type f ! -name '.*' | sed 's|^\./||' | sort >.manifest)
echo "$HASH" >"$NEW/.stamp"
rm -rf "$OUT"
mv "$NEW" "$OUT"
trap - EXIT
echo "content: made $(wc -l <"$OUT/.manifest") files in .cache/content in $(($(date +%s) - start)) s"

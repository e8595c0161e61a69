#!/usr/bin/env bash
# Packages a built and content-complete build folder as a .deb and checks the package:
#   tools/package/check_package.sh BUILD_DIR
# 1. the desktop file and the AppStream metadata pass desktop-file-validate and appstreamcli (when installed);
# 2. cpack makes BUILD_DIR/packages/jejak-jawi_<version>_<arch>.deb from the build's install rules
#    (cmake/install.cmake), without building anything again;
# 3. its file list holds the game, every committed asset, every generated file, the desktop integration,
#    and nothing else;
# 4. the package unpacked into a temporary folder, then moved, runs from another folder without the
#    system's fonts: jejak --headless --autotrace-all traces every letter, the first scene plays without
#    an error, and the installed tree is left unchanged;
# 5. the game in it was built without the programmer-error asserts (JEJAK_ASSERTS=OFF), as a release is.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="$(cd "${1:?usage: tools/package/check_package.sh BUILD_DIR}" && pwd)"
APP_ID=org.jejakjawi.JejakJawi
DATA=usr/share/jejak-jawi
fail() {
  echo "package: $*" >&2
  exit 1
}

# 1. validators, when this machine has them (tools/setup.sh installs them)
if command -v desktop-file-validate >/dev/null 2>&1; then
  out="$(desktop-file-validate "$ROOT/packaging/$APP_ID.desktop" 2>&1)" || fail "desktop file: $out"
  # hints are advice; warnings and errors fail
  if grep -qE ': (warning|error):' <<<"$out"; then fail "desktop file: $out"; fi
else
  echo "package: desktop-file-validate is not installed: desktop file not validated"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  out="$(appstreamcli validate --no-net --no-color "$BUILD/packaging/$APP_ID.metainfo.xml" 2>&1)" ||
    fail "AppStream metadata: $out"
else
  echo "package: appstreamcli is not installed: AppStream metadata not validated"
fi

# 2. the package
rm -rf "$BUILD/packages"
(cd "$BUILD" && cpack -G DEB >"$BUILD/cpack.log" 2>&1) || fail "cpack failed: see $BUILD/cpack.log"
debs=("$BUILD"/packages/jejak-jawi_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single jejak-jawi .deb in $BUILD/packages"
deb="${debs[0]}"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "$deb: its Depends line names no SDL2 library"

# 3. the file list: exactly the expected files (folders aside)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# The path is everything after the first five columns: scene files have spaces in their names.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/' | sed -E 's/^([^ ]+ +){5}//; s|^\./||' | sort >"$tmp/packaged"
{
  echo usr/bin/jejak
  echo "usr/share/applications/$APP_ID.desktop"
  echo "usr/share/icons/hicolor/scalable/apps/$APP_ID.svg"
  echo "usr/share/metainfo/$APP_ID.metainfo.xml"
  echo usr/share/doc/jejak-jawi/CREDITS.md
  if git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$ROOT" ls-files assets | sed "s|^|$DATA/|"
  else
    (cd "$ROOT" && find assets -type f) | sed "s|^|$DATA/|"
  fi
  (cd "$ROOT/.cache/content" && find . -type f ! -name '.*') | sed "s|^\./|$DATA/generated/|"
} | sort >"$tmp/expected"
if ! diff -u "$tmp/expected" "$tmp/packaged" >"$tmp/difference"; then
  echo "package: the file list differs from the expected one (- missing, + unexpected):" >&2
  grep -E '^[-+][^-+]' "$tmp/difference" | head -20 >&2
  exit 1
fi
grep -qx "$DATA/generated/templates/letters/catalogue.json" "$tmp/packaged" ||
  fail "the letter templates are not in the package"

# 4. unpacked, moved, and run from elsewhere. Where this machine allows it (root, mount namespaces), the
# system's fonts are hidden from the game, as on a machine without the build's font packages.
dpkg-deb -x "$deb" "$tmp/unpacked"
mkdir "$tmp/elsewhere" "$tmp/no-fonts"
mv "$tmp/unpacked/usr" "$tmp/elsewhere/moved"
game="$tmp/elsewhere/moved/bin/jejak"
run_game() {
  if [ "$(id -u)" -eq 0 ] && [ -d /usr/share/fonts ] && unshare -m true 2>/dev/null; then
    unshare -m bash -c 'mount --bind "$0" /usr/share/fonts && exec "$@"' "$tmp/no-fonts" "$@"
  else
    "$@"
  fi
}
# What ships is a release: the tests' programmer-error asserts (JEJAK_ASSERTS) are not in it.
if grep -qa "assertion failed" "$game"; then
  fail "the game in $(basename "$deb") was built with JEJAK_ASSERTS on (package a build configured with -DJEJAK_ASSERTS=OFF, as ./test does in build/package)"
fi
(cd "$tmp/elsewhere/moved" && find . | sort) >"$tmp/before"
(cd "$tmp" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy run_game "$game" --headless --autotrace-all \
  >"$tmp/autotrace.txt" 2>&1) ||
  { tail -5 "$tmp/autotrace.txt" >&2; fail "the unpacked game did not trace every letter"; }
# The first scene, played for two seconds, reports no error (a missing font, picture or clip). It keeps
# its progress in a folder of its own: the player's store may be open in a running game.
mkdir "$tmp/data"
(cd "$tmp" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy run_game "$game" --headless --frames 120 \
  --data-dir "$tmp/data" >"$tmp/first.txt" 2>&1) || { tail -5 "$tmp/first.txt" >&2; fail "the unpacked game failed to start"; }
if grep -i 'error' "$tmp/first.txt" >&2; then fail "the unpacked game reported errors"; fi
(cd "$tmp/elsewhere/moved" && find . | sort) >"$tmp/after"
cmp -s "$tmp/before" "$tmp/after" || fail "the game wrote into its installed folder"
echo "package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB, $(wc -l <"$tmp/packaged") files):" \
  "$(grep -E '^[0-9]+ of [0-9]+ letters' "$tmp/autotrace.txt")"

#!/usr/bin/env bash
# Packages a built and content-complete build folder as a .deb and checks the package:
#   tools/package/check_package.sh BUILD_DIR
# 1. the desktop file and the AppStream metadata pass desktop-file-validate and appstreamcli --pedantic
#    (when installed), and every screenshot the metadata names is one of the README's in docs/;
# 2. cpack makes BUILD_DIR/packages/jejak-jawi_<version>_<arch>.deb from the build's install rules
#    (cmake/install.cmake), without building anything again;
# 3. its file list holds the game, every committed asset, every generated file, the desktop integration,
#    the copyright file, changelog and manual page, and nothing else; fonts linked to the system's
#    (JEJAK_SYSTEM_FONTS) point at files of the packages the .deb depends on;
# 4. lintian (when installed) finds no error in it; its warnings are printed;
# 5. the package unpacked into a temporary root (with the system's fonts where the font packages put them,
#    when it links to them; otherwise without any), then moved, runs from another folder, as a user other
#    than root where the check runs as root: jejak --headless --autotrace-all traces every letter, the
#    first scene plays without an error, and the installed tree is left unchanged;
# 6. the game in it was built without the programmer-error asserts (JEJAK_ASSERTS=OFF), as a release is.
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
  grep -qx "Icon=$APP_ID" "$ROOT/packaging/$APP_ID.desktop" || fail "the desktop file's icon is not $APP_ID"
  grep -q "<id>$APP_ID</id>" "$BUILD/packaging/$APP_ID.metainfo.xml" &&
    grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$BUILD/packaging/$APP_ID.metainfo.xml" ||
    fail "the AppStream metadata's id or launchable is not $APP_ID"
else
  echo "package: desktop-file-validate is not installed: desktop file not validated"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  out="$(appstreamcli validate --pedantic --no-net --no-color "$BUILD/packaging/$APP_ID.metainfo.xml" 2>&1)" ||
    fail "AppStream metadata: $out"
  # Two notes are kept (packaging/README.md says why): the id's last part is the application's name in
  # CamelCase, and AppStream 0.16 does not know AppStream 1.0's developer element yet.
  if grep -E '^[EWIP]: ' <<<"$out" | grep -vE "cid-contains-uppercase-letter $APP_ID\$|unknown-tag developer\$" |
    grep -q .; then
    fail "AppStream metadata: $out"
  fi
else
  echo "package: appstreamcli is not installed: AppStream metadata not validated"
fi

grep -oE '/screenshots/[^<]+\.png' "$BUILD/packaging/$APP_ID.metainfo.xml" | sed 's|.*/||' | while read -r shot; do
  [ -f "$ROOT/docs/$shot" ] && grep -q "(docs/$shot)" "$ROOT/README.md" ||
    fail "the AppStream screenshot $shot is not one of the README's in docs/"
done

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
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD/CMakeCache.txt"; }
BIN_DIR="$(cache_value JEJAK_BIN_DIR)"
SYSTEM_FONTS="$(cache_value JEJAK_SYSTEM_FONTS)"
# The path is everything after the first five columns: scene files have spaces in their names. A link
# is followed by " -> " and its target.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/' | sed -E 's/^([^ ]+ +){5}//; s|^\./||' | sort >"$tmp/listing"
sed 's/ -> .*//' "$tmp/listing" >"$tmp/packaged"
{
  echo "usr/${BIN_DIR:-bin}/jejak"
  echo "usr/share/applications/$APP_ID.desktop"
  echo "usr/share/icons/hicolor/scalable/apps/$APP_ID.svg"
  echo "usr/share/metainfo/$APP_ID.metainfo.xml"
  echo usr/share/man/man6/jejak.6.gz
  printf 'usr/share/doc/jejak-jawi/%s\n' CREDITS.md copyright changelog.gz
  if git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$ROOT" ls-files assets | sed "s|^|$DATA/|"
  else
    (cd "$ROOT" && find assets -type f) | sed "s|^|$DATA/|"
  fi | grep -v '\.md$'  # documentation goes to usr/share/doc alone
  (cd "$ROOT/.cache/content" && find . -type f ! -name '.*') | sed "s|^\./|$DATA/generated/|"
} | sort >"$tmp/expected"
if ! diff -u "$tmp/expected" "$tmp/packaged" >"$tmp/difference"; then
  echo "package: the file list differs from the expected one (- missing, + unexpected):" >&2
  grep -E '^[-+][^-+]' "$tmp/difference" | head -20 >&2
  exit 1
fi
grep -qx "$DATA/generated/templates/letters/catalogue.json" "$tmp/packaged" ||
  fail "the letter templates are not in the package"
# The copyright file is the one made from .reuse/dep5 and LICENSES/ (cmake/copyright.cmake).
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/jejak-jawi/copyright >"$tmp/copyright"
cmp -s "$tmp/copyright" "$BUILD/packaging/copyright" || fail "the packaged copyright file is not $BUILD/packaging/copyright"
grep -q '^Files: third_party/twemoji/' "$tmp/copyright" && grep -q '^License: CC-BY-4.0$' "$tmp/copyright" ||
  fail "the copyright file does not credit the twemoji pictures"
# Every other holder the copyright file names is credited in the CREDITS.md the package carries.
sed -nE 's/^(Copyright:)? +[0-9]{4}(-[0-9]{4})? +//p' "$tmp/copyright" | sed 's/ (.*//' | sort -u |
  grep -v '^The Jejak Jawi developers$' | while IFS= read -r holder; do
    grep -qF "$holder" "$ROOT/assets/CREDITS.md" || fail "assets/CREDITS.md does not credit $holder"
  done
depends="$(dpkg-deb -f "$deb" Depends)"
links="$(grep -c ' -> ' "$tmp/listing" || true)"
if [ "$SYSTEM_FONTS" = ON ]; then
  # Each font is a link to the file of a Debian font package the package depends on.
  [ "$links" -eq "$(find "$ROOT/.cache/content/fonts" -type f ! -name '.*' | wc -l)" ] ||
    fail "$links links in the package, but the fonts are not all links"
  while IFS= read -r line; do
    path="${line%% -> *}" target="${line#* -> }"
    case "$path" in "$DATA/generated/fonts/"*) ;; *) fail "an unexpected link in the package: $line" ;; esac
    file="$(realpath -m "/$(dirname "$path")/$target")"
    owner="$(dpkg-query -S "$file" 2>/dev/null | cut -d: -f1)" || fail "$path links to $file, which no package holds"
    grep -qE "(^|, )$owner( |,|$)" <<<"$depends" || fail "$path links into $owner, which the package does not depend on"
  done < <(grep ' -> ' "$tmp/listing")
elif [ "$links" -ne 0 ]; then
  fail "the package has links, though it carries its own fonts"
fi

# 4. lintian: an error fails, warnings are shown (each one kept is explained in packaging/README.md)
if command -v lintian >/dev/null 2>&1; then
  rc=0
  lintian --tag-display-limit 0 "$deb" >"$tmp/lintian.txt" 2>&1 || rc=$?
  grep -E '^W: ' "$tmp/lintian.txt" | sed 's/^/package: lintian: /' || true
  if grep -E '^E: ' "$tmp/lintian.txt" >&2; then fail "lintian found errors in $(basename "$deb")"; fi
  [ "$rc" -eq 0 ] || { cat "$tmp/lintian.txt" >&2; fail "lintian failed ($rc)"; }
else
  echo "package: lintian is not installed: the .deb not checked"
fi

# 5. unpacked into a root of its own, moved, and run from elsewhere. A package that links to the system's
# fonts finds them where its font packages put them (the root's usr/share/fonts is the system's); one that
# carries its own runs, where this machine allows it (root, mount namespaces), with the system's fonts
# hidden, as on a machine without the build's font packages. As root, the game runs as the user nobody.
dpkg-deb -x "$deb" "$tmp/unpacked"
if [ "$SYSTEM_FONTS" = ON ]; then ln -s /usr/share/fonts "$tmp/unpacked/usr/share/fonts"; fi
mkdir "$tmp/elsewhere" "$tmp/no-fonts" "$tmp/home" "$tmp/data"
mv "$tmp/unpacked/usr" "$tmp/elsewhere/moved"
game="$tmp/elsewhere/moved/${BIN_DIR:-bin}/jejak"
as_player=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null 2>&1; then
  chmod 755 "$tmp"
  chown nobody "$tmp/home" "$tmp/data"
  as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$tmp/home")
fi
run_game() {
  if [ "$SYSTEM_FONTS" != ON ] && [ "$(id -u)" -eq 0 ] && [ -d /usr/share/fonts ] && unshare -m true 2>/dev/null; then
    unshare -m bash -c 'mount --bind "$0" /usr/share/fonts && exec "$@"' "$tmp/no-fonts" "${as_player[@]}" "$@"
  else
    "${as_player[@]}" "$@"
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
(cd "$tmp" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy run_game "$game" --headless --frames 120 \
  --data-dir "$tmp/data" >"$tmp/first.txt" 2>&1) || { tail -5 "$tmp/first.txt" >&2; fail "the unpacked game failed to start"; }
if grep -i 'error' "$tmp/first.txt" >&2; then fail "the unpacked game reported errors"; fi
(cd "$tmp/elsewhere/moved" && find . | sort) >"$tmp/after"
cmp -s "$tmp/before" "$tmp/after" || fail "the game wrote into its installed folder"
echo "package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB, $(wc -l <"$tmp/packaged") files):" \
  "$(grep -E '^[0-9]+ of [0-9]+ letters' "$tmp/autotrace.txt")"

#!/usr/bin/env bash
# One-time and incremental set-up shared by ./run and ./test:
# installs missing Debian packages, configures and builds. Nothing but Debian's packages is fetched: the
# third-party pictures the game uses are kept in the repository (third_party/).
# Every step is skipped quickly when its result is already in place.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CACHE="$ROOT/.cache"
mkdir -p "$CACHE"

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libtweeny-dev libstb-dev
  libfreetype-dev libharfbuzz-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-comic-neue
  espeak-ng sox libsox-fmt-all
  xvfb xauth x11-utils ccache
  desktop-file-utils appstream clang-format lintian reuse
)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "setup: installing ${missing[*]}"
  local SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      SUDO="sudo"
    else
      echo "setup: these packages are missing and I cannot install them without root:" >&2
      echo "  sudo apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Parallel jobs for builds and tests; JEJAK_JOBS lowers it when several builds share a machine.
JOBS="${JEJAK_JOBS:-$(nproc)}"

# ccache lets a second checkout (or a rebuilt folder) reuse the objects of the first: paths are taken
# relative to the checkout and the build folder's own path is left out of the hash.
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1

# configure_only NAME [cmake args...]: build/NAME configured (again when the arguments changed), not built
configure_only() {
  local name="$1"; shift
  local build="$ROOT/build/$name"
  local gen=()
  command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
  command -v ccache >/dev/null 2>&1 &&
    gen+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Configure again whenever the options differ from the ones this folder was made with.
  local stamp="$build/.configured-with"
  if [ ! -f "$build/CMakeCache.txt" ] || [ "$(cat "$stamp" 2>/dev/null)" != "${gen[*]} $*" ]; then
    cmake -S "$ROOT" -B "$build" "${gen[@]}" "$@" >/dev/null
    echo "${gen[*]} $*" > "$stamp"
  fi
}

# build_targets NAME TARGET...: those targets of the configured build/NAME and what they need
build_targets() {
  local build="$ROOT/build/$1"; shift
  local targets=() t
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$build" --parallel "$JOBS" "${targets[@]}" | grep -vE '^\[[0-9]+/[0-9]+\] ' || true
  # grep hides the progress lines; the build's own status decides
  cmake --build "$build" --parallel "$JOBS" "${targets[@]}" >/dev/null
}

# configure_and_build NAME [cmake args...]: everything, tests and benchmarks too
configure_and_build() {
  configure_only "$@"
  build_targets "$1" all
}

# The game and the tools make_content runs (the content pipeline's and the letter templates').
GAME_TARGETS=(jejak glyph_svg content_jobs letter_templates)

# Editors find the compile commands at the root (git ignores the link); the release folder is the one
# ./run and ./test share.
link_compile_commands() {
  [ -e "$ROOT/compile_commands.json" ] || [ -L "$ROOT/compile_commands.json" ] ||
    ln -s build/release/compile_commands.json "$ROOT/compile_commands.json"
}

install_packages
link_compile_commands

# Content made from the packages (speech, effects, pictures); cached by its own stamp.
make_content() {
  local script
  # The letters come second: they are drawn over the content's pictures and fonts.
  for script in "$ROOT/tools/content/make_content.sh" "$ROOT/tools/letters/make_letters.sh"; do
    [ -x "$script" ] && "$script" "$@"
  done
  return 0
}

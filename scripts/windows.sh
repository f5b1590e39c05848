#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows and packs it: writes
# build-windows/rivalsnake-windows.zip (unzip and play) and
# build-windows/rivalsnake-setup.exe (an installer).
#
#   scripts/windows.sh [--test] [--host-build DIR]
#
# It installs the Debian packages that are missing, fetches and checks the
# library sources (scripts/lib/sources.sh), builds zlib's neighbours and
# Allegro for x86_64-w64-mingw32 as scripts/lib/libraries.sh describes them
# (cached outside the clone, keyed by the sources' checksums and that
# recipe), then cross-builds the game with the project's own CMake.
#
# The assets and the icon come from a native build: DIR when given (for
# instance build-test, which the test command has just built), otherwise
# build-windows/host.
#
# --test also runs the Windows tests under Wine on a private X server: the
# unit and scripted tests, the zip's game end to end, and the installer.
#
# Settings: RIVALSNAKE_CACHE (see scripts/lib/sources.sh) moves the cache;
# RIVALSNAKE_JOBS sets the build jobs (default: the cores, at most 6).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
out="$top/build-windows"

# shellcheck source=lib/sources.sh
source "$top/scripts/lib/sources.sh"
# shellcheck source=lib/packages.sh
source "$top/scripts/lib/packages.sh"
# shellcheck source=lib/logged.sh
source "$top/scripts/lib/logged.sh"
# shellcheck source=lib/cross.sh
source "$top/scripts/lib/cross.sh"
# shellcheck source=lib/libraries.sh
source "$top/scripts/lib/libraries.sh"
cross_args --test "$@"

# The libraries, in the order they need each other: static, but for
# Allegro's DLLs (scripts/lib/libraries.sh).
libraries=(ogg vorbis png jpeg freetype googletest allegro)

# build_libraries PREFIX: the libraries, built in a work folder named by the
# key, which goes when they are done.
build_libraries() {
  local LIB_PREFIX=$1 LIB_WORK LIB_LOGS name
  LIB_WORK="$(sources_cache)/windows/work-$key" LIB_LOGS="$(sources_cache)/windows/work-$key"
  # The libraries built so far are looked for where they are being built.
  local -x RIVALSNAKE_WINDOWS_PREFIX="$1" PKG_CONFIG_LIBDIR="$1/lib/pkgconfig"
  rm -rf "$LIB_WORK"
  mkdir -p "$LIB_WORK"
  for name in "${libraries[@]}"; do
    "lib_$name" windows || return 1
  done
  lib_windows_runtime && rm -rf "$LIB_WORK"
}

ensure_packages g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools \
  binutils-mingw-w64-x86-64 libz-mingw-w64-dev wine wine64 nsis \
  cmake make pkg-config python3 python3-pefile dpkg-dev diffoscope-minimal \
  xvfb xauth xdotool imagemagick

# The native build that makes the assets and the icon.
[ -n "$host_build" ] || "$top/scripts/setup.sh"
cross_host_build "$out/host"

log "fetching and checking the library sources"
sources_init
lib_sources "${libraries[@]}"
key=$(lib_key windows "${libraries[@]}")
prefix="$(sources_cache)/windows/libs-$key"
# Libraries are looked for in the prefix only, never on the build machine.
export RIVALSNAKE_WINDOWS_PREFIX="$prefix"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
unset PKG_CONFIG_PATH
mkdir -p "$(sources_cache)/windows"
# One build of the libraries at a time in this cache.
(flock 9 && cache_make "$prefix" build_libraries) 9>"$(sources_cache)/windows/.lock"
log "libraries in $prefix"

log "cross-building the game"
tests=OFF
[ "$mode" = build ] || tests=ON
cmake -S "$top" -B "$out/cross" -DCMAKE_TOOLCHAIN_FILE="$top/packaging/windows/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DRIVALSNAKE_HOST_BUILD="$host_build" -DRIVALSNAKE_WINDOWS_PREFIX="$prefix" \
  -DRIVALSNAKE_PACKAGE_DIR="$out" -DRIVALSNAKE_TESTS="$tests" >/dev/null
cmake --build "$out/cross" -j"$jobs"
log "wrote $out/rivalsnake-windows.zip and $out/rivalsnake-setup.exe"

[ "$mode" = --test ] || exit 0

# The tests: a private X server, a private Wine prefix with its server kept
# running for the whole run (a server starting and stopping between programs
# races with the next one).
export WINEPREFIX="$out/wine"
export WINEDEBUG=-all
export WINEARCH=win64
# No downloads of Wine's .NET and browser stand-ins: the game needs neither.
# No menu entries or icons in the home folder for what the tests install.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# shellcheck source=private_xvfb.sh
. "$top/scripts/private_xvfb.sh"
cleanup() {
  if [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true
  fi
  stop_private_xvfb
}
trap cleanup EXIT
start_private_xvfb
# Wine's menu builder would write menu entries, icons and file types for
# what the tests install into the home folder; it is off, and the folders it
# writes to are private to this run, so the check below sees this run alone.
export XDG_DATA_HOME="$out/xdg/data" XDG_CONFIG_HOME="$out/xdg/config"
rm -rf "$out/xdg"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
menus() {
  find "$XDG_DATA_HOME/applications" "$XDG_DATA_HOME/icons" "$XDG_DATA_HOME/mime" \
    "$XDG_DATA_HOME/desktop-directories" "$XDG_CONFIG_HOME/menus" 2>/dev/null | sort || true
}
menus >"$out/menus-before.txt"
log "preparing a Wine prefix on display $DISPLAY"
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1
cd "$out/cross"
log "running the Windows tests under Wine"
# No test runs twice: only a program that Wine ends before it writes
# anything is started once more (tests/windows/wine_run.sh).
ctest --output-on-failure -j"$jobs"
menus >"$out/menus-after.txt"
diff "$out/menus-before.txt" "$out/menus-after.txt" ||
  { echo "windows: the tests left menu entries or icons behind" >&2; exit 1; }
log "the Windows tests passed"
log "building the zip and the installer again elsewhere, to compare"
bash "$top/tests/release/windows_reproducible.sh" "$out/cross" "$out"
log "the zip and the installer are reproducible"

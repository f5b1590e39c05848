#!/usr/bin/env bash
# The browser files built twice give the same bytes: the game is built again
# with Emscripten from a copy of the sources in another folder, under a
# different umask, locale and time zone, with the libraries and the assets
# of the first build, and its files are compared with the first build's.
# The comparison covers every file of the site (build-web/): the hashed
# names, the page and the compressed copies. When they differ, diffoscope
# says where.
#
#   web_reproducible.sh FIRST-GAME-BUILD LIBRARY-PREFIX PAGE-DIR
#
# Run by scripts/web.sh --test, which sets up Emscripten.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/../.." && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"
first_build=$1
prefix=$2
page=$3

assets=$(sed -n 's/^RIVALSNAKE_WEB_ASSETS:[A-Z]*=//p' "$first_build/CMakeCache.txt")
icons=$(sed -n 's/^RIVALSNAKE_WEB_ICONS:[A-Z]*=//p' "$first_build/CMakeCache.txt")
scratch="$(mktemp -d "${TMPDIR:-/tmp}/rivalsnake-web-again.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
copy_sources "$top" "$scratch/w/sources again"
# shellcheck disable=SC2317 # run through in_second_environment
build_again() {
  PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" emcmake cmake -S "$scratch/w/sources again" \
    -B "$scratch/game" -DCMAKE_BUILD_TYPE=Release -DRIVALSNAKE_WEB_ASSETS="$assets" \
    -DRIVALSNAKE_WEB_ICONS="$icons" &&
    cmake --build "$scratch/game" -j"$(nproc)"
}
in_second_environment logged_build web_reproducible "$scratch/build.log" build_again || exit 1
status=0
# The whole site: the same hashed names, and in every file, the compressed
# copies too, the same bytes. The page is written by the build (the files'
# names and sizes go into it).
listing() { (cd "$1" && find . -maxdepth 1 -type f | sort); }
if ! diff <(listing "$page") <(listing "$scratch/game/site") >&2; then
  echo "web_reproducible: the second build's site has other files (< first, > second)" >&2
  status=1
fi
mapfile -t files < <(listing "$page")
expect_same_files "$page" "$scratch/game/site" "${files[@]}" || status=1
exit "$status"

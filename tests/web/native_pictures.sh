#!/usr/bin/env bash
# The desktop game's pictures that the browser build is compared with: the
# title once it has faded in, and the board once it shows after ENTER. Runs the native binary under a
# private Xvfb and writes title.png and field.png (700x530) into DEST.
#   bash tests/web/native_pictures.sh <rivalsnake> <asset-dir> <dest>
# shellcheck source=SCRIPTDIR/../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
# shellcheck source=SCRIPTDIR/../../scripts/private_xvfb.sh
source "$(dirname "$0")/../../scripts/private_xvfb.sh"
dest="$(mkdir -p "$3" && realpath "$3")"
# Outside ctest nobody hands over the list of the game's files: every file of
# the folder but the fonts' licence.
if [ -z "${RIVALSNAKE_GAME_ASSETS:-}" ]; then
  RIVALSNAKE_GAME_ASSETS="$(cd "$2" && find . -maxdepth 1 -type f ! -name '*LICENSE*' -printf '%f ')"
  export RIVALSNAKE_GAME_ASSETS
fi
e2e_setup "$1" "$2"
finish() {
  local rc=$?
  stop_private_xvfb
  (exit "$rc")
  e2e_cleanup
}
trap finish EXIT
start_private_xvfb

# A sanitizer build as the desktop game (the test command's) keeps its leak
# reports for the libraries' own memory to itself, as the test command asks.
start_game ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
wait_window
wait_picture "$dest/title.png" 10 expect_title
key Return
wait_picture "$dest/field.png" 10 expect_play
key Escape
wait_exit 10
expect_status 0
note "wrote $dest/title.png and $dest/field.png"

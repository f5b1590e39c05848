#!/usr/bin/env bash
# The desktop game's pictures that the browser build is compared with, taken
# in one game left alone after ENTER: the title once it has faded in, the
# board once it shows after ENTER, the rest after the snake's first run into
# the bottom wall (its red head in the wall) and the game-over screen. Runs
# the native binary under a private Xvfb and writes title.png, field.png,
# rest.png and game-over.png (700x530) into DEST, each once it is taken;
# `failed` there if it fails.
#   bash tests/web/native_pictures.sh <rivalsnake> <asset-dir> <dest>
# shellcheck source=SCRIPTDIR/../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
# shellcheck source=SCRIPTDIR/../../scripts/private_xvfb.sh
source "$(dirname "$0")/../../scripts/private_xvfb.sh"
dest="$(mkdir -p "$3" && realpath "$3")"
rm -f "$dest"/*.png "$dest/failed"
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
  [ "$rc" -eq 0 ] || touch "$dest/failed" # the browser test waits for the pictures
  (exit "$rc")
  e2e_cleanup
}
trap finish EXIT
start_private_xvfb

# keep NAME SECONDS CHECK: waits for a picture of the window passing CHECK
# and puts it in DEST/NAME.png, whole, once it is found.
keep() {
  wait_picture "$SCRATCH/$1.png" "$2" "$3"
  mv "$SCRATCH/$1.png" "$dest/$1.png"
}

# The red head of a snake that ran down into the bottom wall.
head_in_wall() {
  pixel "$1" 100 490 | awk '{ exit !($1 > 200 && $2 < 60 && $3 < 60) }'
}

start_game ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
wait_window
keep title 10 expect_title
key Return
keep field 10 expect_play
# Twenty steps of 0.15 s down to the wall, then a rest of 2 s.
keep rest 8 head_in_wall
# Five lives of about 3 s of running and 2 s of rest each.
keep game-over 30 is_game_over
key Escape
wait_exit 10
expect_status 0
note "wrote title.png, field.png, rest.png and game-over.png in $dest"

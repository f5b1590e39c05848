#!/usr/bin/env bash
# The desktop game's pictures that the browser build is compared with: the
# title, and the board one second after ENTER. Runs the native binary under a
# private Xvfb and writes title.png and field.png (700x530) into DEST.
#   bash tests/web/native_pictures.sh <rivalsnake> <asset-dir> <dest>
# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
dest="$(mkdir -p "$3" && realpath "$3")"
e2e_setup "$1" "$2"

# A private X server on a display number it picks itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$SCRATCH/display" >/dev/null 2>&1 &
xvfb=$!
finish() {
  local rc=$?
  kill "$xvfb" 2>/dev/null || true
  (exit "$rc")
  e2e_cleanup
}
trap finish EXIT
for _ in $(seq 1 100); do
  [ -s "$SCRATCH/display" ] && break
  sleep 0.1
done
[ -s "$SCRATCH/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$SCRATCH/display")"

start_game
wait_window
sleep 1.5 # the title fades in within a fraction of a second and then stays
shot "$dest/title.png"
key Return
sleep 1
shot "$dest/field.png"
key Escape
wait_exit 10
expect_status 0
note "wrote $dest/title.png and $dest/field.png"

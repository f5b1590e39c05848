#!/usr/bin/env bash
# With no compositor, a window that another window covered comes back empty
# unless it draws itself again. The game's picture is covered by an xlogo
# window and uncovered, on the title (which is otherwise not drawn again), in
# play and on the game-over screen (drawn again only when asked, and resting
# two seconds before each of its frames); each time the picture must come
# back, on the game-over screen within the rest it is uncovered in.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display
need_tools xlogo
LOGO=""
# The covering window goes too, whatever happens.
trap 'rc=$?; [ -z "$LOGO" ] || kill "$LOGO" 2>/dev/null; (exit $rc); e2e_cleanup' EXIT

# cover_and_uncover WHAT CHECK SECONDS: maps an xlogo window over the game's,
# checks the screenshot shows it, unmaps it and waits up to SECONDS (a
# fraction allowed) for CHECK (one of the library's expect_ checks) to pass on
# the game's picture again.
cover_and_uncover() {
  # shellcheck disable=SC2034 # set by the eval, WINDOW and SCREEN unused
  local what=$1 check=$2 limit=$3 X Y WIDTH HEIGHT WINDOW SCREEN t0
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  xlogo -geometry "700x530+$X+$Y" 2>/dev/null &
  LOGO=$!
  timeout 10 xdotool search --sync --onlyvisible --class xlogo >/dev/null 2>&1 ||
    fail "the xlogo window did not appear"
  sleep 0.3
  shot "$SCRATCH/covered.png"
  if passes "$check" "$SCRATCH/covered.png"; then
    fail "$what: the game's picture still shows through the xlogo window"
  fi
  kill "$LOGO"
  wait "$LOGO" 2>/dev/null || true
  LOGO=""
  t0=$(date +%s.%N)
  if ! wait_for "$limit" "" picture_passes "$SCRATCH/uncovered.png" "$check"; then
    cp "$SCRATCH/uncovered.png" "${RIVALSNAKE_SCREENSHOT_DIR:-$SCRATCH}/uncovered-$what.png" 2>/dev/null || true
    fail "$what: the picture did not come back within $limit s of uncovering"
  fi
  note "$what: picture back $(seconds_since "$t0") s after uncovering"
}

start_game
wait_title
cover_and_uncover title expect_title 3

key Return
wait_picture "$SCRATCH/play.png" 10 expect_board
# A lost life's rest shows the picture again too.
cover_and_uncover play expect_board 1

# Five lives of about 3 s of running and 2 s of pause each.
wait_picture "$SCRATCH/game-over.png" 30 expect_game_over
# Every game-over frame rests 2 s first. Uncovered at any moment of a rest,
# the picture must come back well inside it, not when it ends: three times,
# so a picture that waited for the rest's end could not pass by luck.
for round in 1 2 3; do
  cover_and_uncover "game over ($round)" expect_game_over 1
done

key Escape
wait_exit 10
expect_status 0
note "PASS"

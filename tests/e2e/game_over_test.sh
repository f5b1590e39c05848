#!/usr/bin/env bash
# Left alone after ENTER, the snake runs into the bottom wall once per life;
# after the fifth the "GAME OVER" screen stays until ESC, which quits with
# status 0. The screenshot is kept in RIVALSNAKE_SCREENSHOT_DIR if it is set.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display

start_game
wait_title
key Return
started=$(date +%s.%N)
# Five lives of about 3 s of running and 2 s of pause each.
wait_picture "$SCRATCH/game-over.png" 75 expect_game_over
note "GAME OVER shown $(seconds_since "$started") s after ENTER"
if [ -n "${RIVALSNAKE_SCREENSHOT_DIR:-}" ]; then
  mkdir -p "$RIVALSNAKE_SCREENSHOT_DIR"
  cp "$SCRATCH/game-over.png" "$RIVALSNAKE_SCREENSHOT_DIR/game-over.png"
  note "screenshot saved as $RIVALSNAKE_SCREENSHOT_DIR/game-over.png"
fi

# The screen stays: still there some seconds later.
sleep 3
expect_running "on the GAME OVER screen"
shot "$SCRATCH/later.png"
is_game_over "$SCRATCH/later.png" || fail "the GAME OVER screen did not stay"

# Each game-over frame rests 2 s, so ESC may wait that long for its turn.
key Escape
wait_exit 10
expect_status 0
note "PASS"

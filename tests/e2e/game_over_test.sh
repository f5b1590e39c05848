#!/usr/bin/env bash
# Left alone after ENTER, the snake runs into the bottom wall once per life;
# after the fifth the "GAME OVER" screen stays until ESC, which quits with
# status 0. The screenshot is kept in RIVALSNAKE_SCREENSHOT_DIR if it is set.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display

start_game
wait_window
sleep 1
key Return
started=$(date +%s)
# Five lives of about 3 s of running and 2 s of pause each: look from 20 s on.
sleep 20
seen=""
for _ in $(seq 1 25); do
  expect_running "during play"
  shot "$SCRATCH/game-over.png"
  if is_game_over "$SCRATCH/game-over.png"; then
    seen=yes
    break
  fi
  sleep 2
done
[ -n "$seen" ] || fail "no GAME OVER screen within $(($(date +%s) - started)) s of ENTER"
note "GAME OVER shown $(($(date +%s) - started)) s after ENTER"
if [ -n "${RIVALSNAKE_SCREENSHOT_DIR:-}" ]; then
  mkdir -p "$RIVALSNAKE_SCREENSHOT_DIR"
  cp "$SCRATCH/game-over.png" "$RIVALSNAKE_SCREENSHOT_DIR/game-over.png"
  note "screenshot saved as $RIVALSNAKE_SCREENSHOT_DIR/game-over.png"
fi
expect_colour "$SCRATCH/game-over.png" 350 400 0 0 0 0 "black game-over screen"
expect_colour "$SCRATCH/game-over.png" 690 15 255 255 255 12 "head-up bar kept above the screen"
# "Press ESC to EXIT!" under the banner.
text=$(bright_share "$SCRATCH/game-over.png" 260x30+265+312)
echo "$text" | awk '{ exit !($1 > 0.02) }' || fail "no \"Press ESC to EXIT!\" text under the banner"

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

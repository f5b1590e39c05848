#!/usr/bin/env bash
# The game opens its window with the title picture; ENTER starts play on the
# board and ESC quits with status 0.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display

start_game
wait_window
# The title fades in within a fraction of a second and then stays.
sleep 1.5
expect_running "on the title"
shot "$SCRATCH/title.png"
expect_title "$SCRATCH/title.png"

key Return
# The fade-out lasts about 0.2 s; the board follows at once.
sleep 1.5
expect_running "after ENTER"
shot "$SCRATCH/play.png"
expect_board "$SCRATCH/play.png"

key Escape
wait_exit 10
expect_status 0
note "PASS"

#!/usr/bin/env bash
# The window's close button quits with status 0, on the title and in play.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display

start_game
wait_title
close_window
wait_exit 10
expect_status 0

start_game
wait_title
key Return
wait_picture "$SCRATCH/play.png" 10 expect_play
close_window
wait_exit 10
expect_status 0
note "PASS"

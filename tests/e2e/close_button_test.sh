#!/usr/bin/env bash
# The window's close button quits with status 0, on the title and in play.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display

start_game
wait_window
sleep 1
close_window
wait_exit 10
expect_status 0

start_game
wait_window
sleep 1
key Return
sleep 1.5
expect_running "after ENTER"
close_window
wait_exit 10
expect_status 0
note "PASS"

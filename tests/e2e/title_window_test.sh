#!/usr/bin/env bash
# The game opens its window with the title picture; ENTER starts play on the
# board and ESC quits with status 0.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display

start_game
title_then_board_then_quit
note "PASS"

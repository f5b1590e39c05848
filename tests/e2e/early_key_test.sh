#!/usr/bin/env bash
# A key pressed the moment the window appears, while the assets still load
# and before the title shows, is heard once the game's loop starts: ESC then
# ends the game with status 0. The title picture is made to load a second
# late (a preloaded stub, as from a slow disk), so the key surely comes while
# the assets load.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display
watch_windows live
# The sanitizers' runtime need not come first: the stub uses none of it.
start_game LD_PRELOAD="$(helper slow_loading)" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0"
wait_first_map
# Still loading: the window holds no title yet.
shot "$SCRATCH/loading.png"
if (expect_title "$SCRATCH/loading.png") >/dev/null 2>&1; then
  fail "the title shows already: the key would not come while the assets load"
fi
key Escape
note "ESC sent $(elapsed) s after the start"
wait_exit 10
expect_status 0
note "PASS"

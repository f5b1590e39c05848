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
command -v xlogo >/dev/null || fail "xlogo is not installed (package x11-apps)"
LOGO=""
# The covering window goes too, whatever happens.
trap 'rc=$?; [ -z "$LOGO" ] || kill "$LOGO" 2>/dev/null; (exit $rc); e2e_cleanup' EXIT

# The library's checks, as questions: each fails in a subshell of its own.
looks_like_title() { (expect_title "$1") >/dev/null 2>&1; }
looks_like_board() { (expect_board "$1") >/dev/null 2>&1; }

# Black below the head-up bar, the white banner text.
looks_like_game_over() {
  (expect_colour "$1" 350 400 0 0 0 0 "" && expect_colour "$1" 690 15 255 255 255 12 "") \
    >/dev/null 2>&1 && bright_share "$1" 490x95+110+165 | awk '{ exit !($1 > 0.05) }'
}

# cover_and_uncover WHAT CHECK SECONDS: maps an xlogo window over the game's,
# checks the screenshot shows it, unmaps it and waits up to SECONDS (a
# fraction allowed) for CHECK to pass on the game's picture again.
cover_and_uncover() {
  # shellcheck disable=SC2034 # set by the eval, WINDOW and SCREEN unused
  local what=$1 check=$2 limit=$3 X Y WIDTH HEIGHT WINDOW SCREEN t0 taken
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  xlogo -geometry "700x530+$X+$Y" 2>/dev/null &
  LOGO=$!
  timeout 10 xdotool search --sync --onlyvisible --class xlogo >/dev/null 2>&1 ||
    fail "the xlogo window did not appear"
  sleep 0.3
  shot "$SCRATCH/covered.png"
  if "$check" "$SCRATCH/covered.png"; then
    fail "$what: the game's picture still shows through the xlogo window"
  fi
  kill "$LOGO"
  wait "$LOGO" 2>/dev/null || true
  LOGO=""
  t0=$(date +%s.%N)
  while :; do
    shot "$SCRATCH/uncovered.png"
    taken=$(echo "$(date +%s.%N) $t0" | awk '{ printf "%.2f", $1 - $2 }')
    if "$check" "$SCRATCH/uncovered.png"; then
      note "$what: picture back $taken s after uncovering"
      return 0
    fi
    echo "$taken $limit" | awk '{ exit !($1 < $2) }' || break
    sleep 0.05
  done
  cp "$SCRATCH/uncovered.png" "${RIVALSNAKE_SCREENSHOT_DIR:-$SCRATCH}/uncovered-$what.png" 2>/dev/null || true
  fail "$what: the picture did not come back within $limit s of uncovering"
}

start_game
wait_window
sleep 1.5
shot "$SCRATCH/title.png"
looks_like_title "$SCRATCH/title.png" || fail "no title picture before covering"
cover_and_uncover title looks_like_title 3

key Return
sleep 1
expect_running "after ENTER"
# A lost life's rest shows the picture again too.
cover_and_uncover play looks_like_board 1

# Five lives of about 3 s of running and 2 s of pause each.
seen=""
for _ in $(seq 1 30); do
  shot "$SCRATCH/game-over.png"
  if looks_like_game_over "$SCRATCH/game-over.png"; then
    seen=yes
    break
  fi
  sleep 1
done
[ -n "$seen" ] || fail "no GAME OVER screen"
# Every game-over frame rests 2 s first. Uncovered at any moment of a rest,
# the picture must come back well inside it, not when it ends: three times,
# so a picture that waited for the rest's end could not pass by luck.
for round in 1 2 3; do
  cover_and_uncover "game over ($round)" looks_like_game_over 1
done

key Escape
wait_exit 10
expect_status 0
note "PASS"

#!/usr/bin/env bash
# The calendar clock steps while the game runs (a resume from suspend, a time
# sync): forward a day, 8 hours, an hour, back an hour. libfaketime moves the
# calendar clock alone, as those do, and the file it reads is rewritten at
# each step. The game must carry on where it was: in play the snake keeps its
# pace and its lives, a lost life's rest lasts its two seconds (a window
# uncovered in it too), the game-over screen stays, no core spins, and ESC
# quits, at once in play. The snake is left to run into the bottom wall,
# one life after another, a step of the clock in each life and each rest.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display
command -v xlogo >/dev/null || fail "xlogo is not installed (package x11-apps)"
# The library for programs with threads, as the game is.
FAKETIME_LIBRARY=$(dpkg -L libfaketime 2>/dev/null | grep '/libfaketimeMT\.so\.1$' | head -n 1 || true)
[ -f "$FAKETIME_LIBRARY" ] || fail "libfaketime is not installed (scripts/setup.sh installs faketime)"
LOGO=""
# The covering window goes too, whatever happens; errexit is off here, or a
# failed test's status would end the trap before the game is stopped.
clock_cleanup() {
  local rc=$?
  set +e
  [ -z "$LOGO" ] || kill "$LOGO" 2>/dev/null
  (exit "$rc")
  e2e_cleanup
}
trap clock_cleanup EXIT

# The game starts through a wrapper, so that only the game runs with the fake
# clock (a sanitised game needs its sanitiser's library loaded first).
CLOCK_FILE="$SCRATCH/faketimerc"
REAL_GAME="$GAME"
asan_library=$(ldd "$REAL_GAME" | awk '$1 ~ /^libasan/ { print $3 }')
GAME="$SCRATCH/faked_game"
cat >"$GAME" <<EOF
#!/bin/sh
LD_PRELOAD="${asan_library:+$asan_library:}$FAKETIME_LIBRARY" FAKETIME_TIMESTAMP_FILE="$CLOCK_FILE" \
  FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 exec "$REAL_GAME"
EOF
chmod +x "$GAME"

# set_clock OFFSET: the calendar clock at OFFSET from the true time
# (libfaketime's "+1d", "-2h" ...), from the game's next look at it on.
set_clock() {
  echo "$1" >"$CLOCK_FILE.new"
  mv "$CLOCK_FILE.new" "$CLOCK_FILE"
}

now() { date +%s.%N; }
since() { echo "$(now) $1" | awk '{ printf "%.2f", $1 - $2 }'; }

# A game started with the clock true, its title waited for and ENTER
# pressed; `game` is its process (the wrapper under `timeout` has become the
# game).
start_and_press_enter() {
  set_clock "+0"
  start_game
  wait_window
  find_game
  game=$GAME_PROCESS
  wait_picture "$SCRATCH/title.png" 10 expect_title
  key Return
}

process_gone() { ! kill -0 "$1" 2>/dev/null; }

# The snake runs down the column of x = 100, the cells' centres 20 pixels
# apart. head_row FILE prints the row of its lowest part (0 at y = 90), the
# end of the unbroken run of balls from the highest one down (food further
# down the column is not the snake's), or -1 without a ball there.
head_row() {
  local cells="" y
  for y in $(seq 90 20 490); do
    cells="$cells%[fx:round(255*p{100,$y}.r)] %[fx:round(255*p{100,$y}.b)]\n"
  done
  "$CONVERT" "$1" -format "$cells" info: | awk '
    BEGIN { last = -1 }
    { ball = ($1 > 200 && $2 < 100); row = NR - 1
      if (ball && (last < 0 || (run && last == row - 1))) { last = row; run = 1 }
      else if (last >= 0) { run = 0 } }
    END { print last }'
}

# lives FILE: the red hearts of the head-up bar, about 0.048 of the area each.
lives() {
  "$CONVERT" "$1" -crop 80x22+48+3 +repage -fx '(r > 0.8 && g < 0.3 && b < 0.3) ? 1 : 0' \
    -format '%[fx:round(mean / 0.0483)]' info:
}

# A lost life's rest: the red head of the crash on the bottom wall.
crashed() { expect_colour "$1" 100 490 255 0 0 40 "the crashed snake's red head on the wall"; }

# A fresh snake with LIVES lives, its head near the top of its column.
fresh_snake() {
  expect_board "$1"
  [ "$(lives "$1")" = "$2" ] || fail "not $2 lives: no new life has begun"
  local row
  row=$(head_row "$1")
  if [ "$row" -lt 0 ] || [ "$row" -gt 6 ]; then
    fail "the head is not near the start"
  fi
}

# cover_and_uncover: an xlogo window over the game's and away again, so the
# game gets its window's events in the middle of what it does.
cover_and_uncover() {
  # shellcheck disable=SC2034 # set by the eval, WINDOW and SCREEN unused
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  xlogo -geometry "700x530+$X+$Y" 2>/dev/null &
  LOGO=$!
  timeout 10 xdotool search --sync --onlyvisible --class xlogo >/dev/null 2>&1 ||
    fail "the xlogo window did not appear"
  kill "$LOGO"
  wait "$LOGO" 2>/dev/null || true
  LOGO=""
}

# in_play LIVES OFFSET: the snake of a fresh life (LIVES lives) runs; the
# clock is stepped to OFFSET. Over the next second or so the snake steps at
# its pace (a step every 9 ticks, 6.7 a second), keeps its lives, and the game
# uses far less than a core. (Going down from the top, a life lasts 3 s.)
in_play() {
  local lives=$1 offset=$2 row0 row1 t0 taken cpu0 cpu1 rate
  wait_picture "$SCRATCH/fresh.png" 5 fresh_snake "$lives"
  sleep 0.2
  shot "$SCRATCH/before.png"
  t0=$(now)
  row0=$(head_row "$SCRATCH/before.png")
  cpu0=$(cpu_ticks "$game")
  set_clock "$offset"
  sleep 0.8
  shot "$SCRATCH/after.png"
  taken=$(since "$t0")
  cpu1=$(cpu_ticks "$game")
  row1=$(head_row "$SCRATCH/after.png")
  expect_running "in play, the clock at $offset"
  rate=$(echo "$row0 $row1 $taken" | awk '{ printf "%.1f", ($2 - $1) / $3 }')
  note "clock at $offset in play: head from row $row0 to $row1 in $taken s ($rate steps a second)," \
    "$(lives "$SCRATCH/after.png") lives, $((cpu1 - cpu0)) CPU ticks"
  [ "$(lives "$SCRATCH/after.png")" = "$lives" ] ||
    fail "clock at $offset in play: a life was lost within a second"
  if (crashed "$SCRATCH/after.png") >/dev/null 2>&1; then
    fail "clock at $offset in play: the snake ran into the wall within a second"
  fi
  echo "$rate" | awk '{ exit !($1 >= 3 && $1 <= 11) }' ||
    fail "clock at $offset in play: the snake stepped $rate times a second, not about 6.7"
  [ $((cpu1 - cpu0)) -le $((TICKS_PER_SECOND / 2)) ] ||
    fail "clock at $offset in play: $((cpu1 - cpu0)) CPU ticks in a second"
}

# in_rest LIVES OFFSET: the snake runs into the wall; in the rest that
# follows the clock is stepped to OFFSET and the window uncovered. The rest
# still shows the crash a second later, and ends about two seconds after it
# began, with one life fewer.
in_rest() {
  local lives=$1 offset=$2 t0
  wait_picture "$SCRATCH/crash.png" 6 crashed
  t0=$(now)
  set_clock "$offset"
  cover_and_uncover
  sleep 0.3
  shot "$SCRATCH/rest.png"
  note "clock at $offset in a rest: $(since "$t0") s after the crash was seen," \
    "$(lives "$SCRATCH/rest.png") lives"
  if since "$t0" | awk '{ exit !($1 < 1.6) }'; then
    (crashed "$SCRATCH/rest.png" && [ "$(lives "$SCRATCH/rest.png")" = "$lives" ]) ||
      fail "clock at $offset in a rest: the rest ended early"
  fi
  wait_picture "$SCRATCH/next.png" 3 fresh_snake $((lives - 1))
  note "clock at $offset in a rest: the next life began $(since "$t0") s after the crash was seen"
}

start_and_press_enter

# Each life: a step in play, a step in its rest. The offsets are where the
# clock stands after each step, from the true time.
in_play 5 "+1d"  # forward a day
in_rest 5 "-1h"  # back 25 hours
in_play 4 "-2h"  # back an hour
in_rest 4 "+22h" # forward a day
in_play 3 "+30h" # forward 8 hours
in_rest 3 "+29h" # back an hour
in_play 2 "+30h" # forward an hour
in_rest 2 "+31h" # forward an hour
in_play 1 "+31h" # steady
wait_picture "$SCRATCH/game-over.png" 8 is_game_over

# Game over: every frame rests two seconds. Back an hour, the window
# uncovered; forward a day. The screen stays, nothing spins, ESC quits once
# the rest it came in has ended.
set_clock "+30h"
cover_and_uncover
sleep 2.5
set_clock "+54h"
used=$(ticks_over "$game" 3)
shot "$SCRATCH/game-over-later.png"
is_game_over "$SCRATCH/game-over-later.png" || fail "the game-over screen did not stay"
note "game over, back an hour and forward a day: $used CPU ticks in 3 s"
[ "$used" -le $((3 * TICKS_PER_SECOND / 2)) ] ||
  fail "game over: $used CPU ticks in 3 s after the clock stepped"
key Escape
wait_exit 4
expect_status 0

# In play ESC quits at once, the clock a day ahead.
start_and_press_enter
wait_picture "$SCRATCH/play.png" 5 expect_play
set_clock "+1d"
sleep 0.5
t0=$(now)
key Escape
wait_for 2 "" process_gone "$game" || true
taken=$(since "$t0")
note "in play, the clock a day ahead: the game ended $taken s after ESC"
echo "$taken" | awk '{ exit !($1 < 1) }' || fail "the game took $taken s to end after ESC"
wait_exit 4
expect_status 0
note "PASS"

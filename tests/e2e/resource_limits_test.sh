#!/usr/bin/env bash
# Started under a cap on its address space (ulimit -v), its open files
# (ulimit -n) or its stack (ulimit -s) too low for it, the game says which
# limit, in one line of its own, and exits with status 255 before its
# libraries start: never a crash, an assertion or a library's exit. Under caps
# that leave it room it plays, with its sound, in a large window too. When its
# processor time (ulimit -t) runs out it says so and exits with 255 before the
# kernel kills it. A sound server of its own runs throughout, as the game maps
# the most with one. The sanitizers cannot start under a cap, so this runs the
# game built without them.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../../scripts/private_pulse.sh"
e2e_setup "$@"
need_display
PLAIN="${RIVALSNAKE_PLAIN_GAME:-}"
[ -x "$PLAIN" ] || fail "RIVALSNAKE_PLAIN_GAME is not an executable: run the test through ctest"
command -v pulseaudio >/dev/null || fail "pulseaudio is not installed (scripts/setup.sh installs it)"

limits_cleanup() {
  local rc=$?
  remove_private_pulse
  (exit "$rc")
  e2e_cleanup
}
trap limits_cleanup EXIT
start_private_pulse || fail "the private PulseAudio did not start"

# close_inherited: closes every descriptor above the standard three, as a
# player's shell has none; those the test runner left open would count.
close_inherited() {
  local fd n
  for fd in /proc/"$BASHPID"/fd/*; do
    n=${fd##*/}
    if [ "$n" -gt 2 ]; then
      eval "exec $n>&-" 2>/dev/null || true
    fi
  done
}

# start_limited ULIMIT-ARGS: the plain game in the scratch folder under the
# limits, in the background, as start_game starts the test's game.
start_limited() {
  LIMITS=$1 PROGRAM_SETUP=limit_this_shell start_program "$SCRATCH/assets" "$PLAIN"
}
limit_this_shell() {
  # shellcheck disable=SC2086 # the ulimit arguments split on purpose
  close_inherited && ulimit $LIMITS
}

# expect_one_line WHAT PATTERN: the game's stderr is one line of its own
# matching PATTERN, and nothing went to stdout.
expect_one_line() {
  local lines
  lines=$(wc -l <"$SCRATCH/stderr")
  [ "$lines" -eq 1 ] || fail "$1: stderr has $lines lines, expected one: $(head -c 600 "$SCRATCH/stderr")"
  grep -Eq "^rivalsnake: .*$2" "$SCRATCH/stderr" ||
    fail "$1: the message does not match $2: $(cat "$SCRATCH/stderr")"
  [ ! -s "$SCRATCH/stdout" ] || fail "$1: the game wrote to stdout: $(cat "$SCRATCH/stdout")"
}

# The title, ENTER, the board, and then the window made large, as maximised
# on a big screen: the picture scaled to it needs the most memory.
play_in_large_window() {
  wait_window
  wait_picture "$SCRATCH/title.png" 10 expect_title
  key Return
  wait_picture "$SCRATCH/play.png" 10 expect_play
  xdotool windowsize "$WIN" 3840 2160
  sleep 1.5
  expect_running "in play in a 3840x2160 window under ulimit $1"
}

# The address-space rows keep the stack at the usual 8 MB, as every thread's
# stack counts in the address space.
mb() { echo "-s 8192 -v $(($1 * 1024))"; }

# ulimit arguments | what the one line must say. Between 290 MB and 1.2 GB
# the game started and then ran out of address space half-way, in the sound
# library's pools or the renderer's bitmaps, some runs in an assertion.
refused=(
  "$(mb 100)|not enough memory to make the window and its pictures: the address space is limited to 100 MB \\(ulimit -v\\), and the game needs about [0-9]+ MB"
  "$(mb 290)|limited to 290 MB \\(ulimit -v\\)"
  "$(mb 400)|limited to 400 MB \\(ulimit -v\\)"
  "$(mb 420)|limited to 420 MB \\(ulimit -v\\)"
  "$(mb 800)|limited to 800 MB \\(ulimit -v\\)"
  "$(mb 1024)|limited to 1024 MB \\(ulimit -v\\)"
  "$(mb 1200)|limited to 1200 MB \\(ulimit -v\\)"
  # Stacks of 256 MB for each thread leave too little of 2 GB: a thread
  # could not be started, in an assertion.
  "-s 262144 -v 2097152|limited to 2048 MB \\(ulimit -v\\), and the game needs about 3[0-9]{3} MB"
  # With a sound server, under 20 an asset could not be read or the sound
  # library aborted.
  "-n 4|too many open files: at most 4 may be open at once \\(ulimit -n\\), and the game needs [0-9]+"
  "-n 16|too many open files: at most 16 may be open at once \\(ulimit -n\\)"
  # Below 48 KB the display's start-up overflowed the stack, silently. (At
  # 16 KB and less the dynamic loader itself may, before the game runs.)
  "-s 20|not enough stack: it is limited to 20 KB \\(ulimit -s\\), and the game needs [0-9]+ KB"
  "-s 32|not enough stack: it is limited to 32 KB \\(ulimit -s\\)"
)
for c in "${refused[@]}"; do
  IFS='|' read -r limit pattern <<<"$c"
  start_limited "$limit"
  wait_exit 20
  [ "$GAME_STATUS" = 255 ] ||
    fail "ulimit $limit: status $GAME_STATUS, expected 255; stderr: $(head -c 600 "$SCRATCH/stderr")"
  expect_one_line "ulimit $limit" "$pattern"
  note "ulimit $limit: $(cat "$SCRATCH/stderr")"
done

# Limits that leave room: the game plays, with its sound (it tells nothing,
# not even that it plays silently), and quits with ESC.
for limit in "$(mb 1700)" "$(mb 2048)" "-v unlimited" "-n 24" "-s 256"; do
  start_limited "$limit"
  play_in_large_window "$limit"
  key Escape
  wait_exit 10
  expect_status 0
  [ ! -s "$SCRATCH/stderr" ] || fail "ulimit $limit: the game wrote: $(head -c 600 "$SCRATCH/stderr")"
  note "ulimit $limit: played and quit"
done

# A shell's ulimit -t sets the soft and the hard limit alike; at the hard one
# the kernel kills the game with no word. The game brings the soft one a
# second forward, and at it says why it ends, and ends.
start_limited "-t 2"
wait_window
find_game
grep -Eq '^Max cpu time +1 +2 +seconds' "/proc/$GAME_PROCESS/limits" ||
  fail "the soft limit on processor time is not a second before the hard one: $(grep 'cpu time' "/proc/$GAME_PROCESS/limits")"
# Play in a large window spends the second sooner; the game may end at any
# moment from here on, so the keys may find no window.
wait_picture "$SCRATCH/title.png" 10 expect_title
key Return || true
xdotool windowsize "$WIN" 3840 2160 2>/dev/null || true
wait_exit 90
[ "$GAME_STATUS" = 255 ] ||
  fail "ulimit -t 2: status $GAME_STATUS, expected 255; stderr: $(head -c 600 "$SCRATCH/stderr")"
expect_one_line "ulimit -t 2" "out of processor time: the game may use 1 s of it \\(ulimit -t\\)"
note "ulimit -t 2: $(cat "$SCRATCH/stderr")"
note "PASS"

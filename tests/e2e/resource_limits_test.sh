#!/usr/bin/env bash
# Started under a cap on its address space (ulimit -v) or its open files
# (ulimit -n) too low for it, the game says which limit, in one line of its
# own, and exits with status 255 before its libraries start: never a crash, an
# assertion or a library's exit. Under caps that leave it room it plays. The
# sanitizers cannot start under a cap, so this runs the game built without them.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display
PLAIN="${RIVALSNAKE_PLAIN_GAME:-}"
[ -x "$PLAIN" ] || fail "RIVALSNAKE_PLAIN_GAME is not an executable: run the test through ctest"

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
# limit, in the background, as start_game starts the test's game.
start_limited() {
  GAME_STATUS=""
  WIN=""
  # shellcheck disable=SC2086 # the ulimit arguments split on purpose
  (cd "$SCRATCH/assets" && close_inherited && ulimit $1 &&
    exec timeout -k 5 "$GAME_TIME_LIMIT" "$PLAIN") >"$SCRATCH/stdout" 2>"$SCRATCH/stderr" &
  GAME_PID=$!
  GAME_STARTED_AT=$(date +%s.%N)
}

# ulimit arguments | what the one line must say
refused=(
  "-v 102400|not enough memory to make the window and its pictures: the address space is limited to 100 MB \\(ulimit -v\\), and the game needs about [0-9]+ MB"
  "-v 163840|limited to 160 MB \\(ulimit -v\\)"
  "-v 204800|limited to 200 MB \\(ulimit -v\\)"
  "-v 245760|limited to 240 MB \\(ulimit -v\\)"
  "-v 256000|limited to 250 MB \\(ulimit -v\\)"
  "-v 266240|limited to 260 MB \\(ulimit -v\\)"
  "-n 4|too many open files: at most 4 may be open at once \\(ulimit -n\\), and the game needs [0-9]+"
  "-n 5|too many open files: at most 5 may be open at once \\(ulimit -n\\)"
  "-n 6|too many open files: at most 6 may be open at once \\(ulimit -n\\)"
  "-n 16|too many open files: at most 16 may be open at once \\(ulimit -n\\)"
)
for c in "${refused[@]}"; do
  IFS='|' read -r limit pattern <<<"$c"
  start_limited "$limit"
  wait_exit 20
  [ "$GAME_STATUS" = 255 ] ||
    fail "ulimit $limit: status $GAME_STATUS, expected 255; stderr: $(head -c 600 "$SCRATCH/stderr")"
  lines=$(wc -l <"$SCRATCH/stderr")
  [ "$lines" -eq 1 ] || fail "ulimit $limit: stderr has $lines lines, expected one: $(cat "$SCRATCH/stderr")"
  grep -Eq "^rivalsnake: .*$pattern" "$SCRATCH/stderr" ||
    fail "ulimit $limit: the message does not match $pattern: $(cat "$SCRATCH/stderr")"
  [ ! -s "$SCRATCH/stdout" ] || fail "ulimit $limit: the game wrote to stdout: $(cat "$SCRATCH/stdout")"
  note "ulimit $limit: $(cat "$SCRATCH/stderr")"
done

# Limits that leave room: the window opens, the game plays and quits with ESC.
for limit in "-v unlimited" "-v 1048576" "-n 64"; do
  start_limited "$limit"
  wait_window
  sleep 1
  key Return
  sleep 1.5
  expect_running "in play under ulimit $limit"
  key Escape
  wait_exit 10
  expect_status 0
  note "ulimit $limit: played and quit"
done
note "PASS"

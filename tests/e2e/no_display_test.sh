#!/usr/bin/env bash
# Without an X display, or with DISPLAY naming one that is not there, the game
# fails at once with status 255 and says why in one line on stderr: no display
# could be opened.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"

# DISPLAY unset, or naming a display that is not there.
for how in "-u DISPLAY" "DISPLAY=:65000"; do
  # shellcheck disable=SC2086 # the env arguments split on purpose
  start_game $how
  wait_exit 20
  expect_status 255
  lines=$(wc -l <"$SCRATCH/stderr")
  [ "$lines" -eq 1 ] || fail "stderr has $lines lines, expected one: $(cat "$SCRATCH/stderr")"
  grep -qi "window" "$SCRATCH/stderr" ||
    fail "the message does not speak of the window: $(cat "$SCRATCH/stderr")"
  # Not a display without OpenGL: no display at all.
  grep -q "no display could be opened" "$SCRATCH/stderr" ||
    fail "the message does not say that no display could be opened: $(cat "$SCRATCH/stderr")"
  [ ! -s "$SCRATCH/stdout" ] || fail "the game wrote to stdout: $(cat "$SCRATCH/stdout")"
  note "env $how: $(cat "$SCRATCH/stderr")"
done
note "PASS"

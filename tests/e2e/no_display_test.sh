#!/usr/bin/env bash
# Without an X display the game fails at once with status 255 and says why in
# one line on stderr.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"

start_game -u DISPLAY
wait_exit 20
expect_status 255
lines=$(wc -l <"$SCRATCH/stderr")
[ "$lines" -eq 1 ] || fail "stderr has $lines lines, expected one: $(cat "$SCRATCH/stderr")"
grep -qi "window" "$SCRATCH/stderr" || fail "the message does not speak of the window: $(cat "$SCRATCH/stderr")"
[ ! -s "$SCRATCH/stdout" ] || fail "the game wrote to stdout: $(cat "$SCRATCH/stdout")"
note "message: $(cat "$SCRATCH/stderr")"
note "PASS"

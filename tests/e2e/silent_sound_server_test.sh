#!/usr/bin/env bash
# A sound server that takes the game's connection and answers nothing, from
# before the game starts: a stopped PulseAudio (SIGSTOP), and a socket whose
# listener accepts and never says a word. Either way the title shows, with
# the game's one line about playing silently and no core spinning, and ESC
# quits with status 0. The stopped server, once resumed, gets the game's
# stream; stopped again while the game plays through it, ESC still ends the
# game at once.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display
source "$(dirname "$0")/sound_server_lib.sh"
command -v python3 >/dev/null || fail "python3 is not installed"

expected="rivalsnake: no sound device: playing silently"

# silent_start NAME SERVER: the game started on SERVER, which answers
# nothing: the title within a bound far above its usual second, one line on
# the terminal, the game's CPU near idle on the title.
silent_start() {
  local name=$1
  note "case: $name"
  start_game PULSE_SERVER="$2"
  wait_window
  find_game
  wait_picture "$SCRATCH/title.png" 10 expect_title
  note "$name: the title shows $(elapsed) s after the start"
  local used limit=$((TICKS_PER_SECOND / 2))
  used=$(ticks_over "$GAME_PROCESS" 2)
  note "$name: CPU in 2 s on the title: $used ticks ($TICKS_PER_SECOND a second)"
  [ "$used" -le "$limit" ] || fail "$name: the game used $used ticks in 2 s on the title (limit $limit)"
  if [ "$(cat "$SCRATCH/stderr")" != "$expected" ]; then
    echo "--- stderr:" >&2
    cat "$SCRATCH/stderr" >&2
    fail "$name: the terminal should hold only \"$expected\""
  fi
}

# quit_within SECONDS: ESC ends the game with status 0 within SECONDS.
quit_within() {
  key Escape
  wait_exit "$1"
  expect_status 0
}

start_private_pulse || fail "the private PulseAudio did not start"
pause_private_pulse
silent_start "a stopped server" "$PULSE_SERVER"
resume_private_pulse
wait_for_stream 10 || fail "no stream from the game within 10 s of the server resuming"
note "the game's stream is on the resumed server"
# Stopped while the game plays through it: the teardown of the game's voice
# would wait for the server for as long as it stays stopped.
pause_private_pulse
sleep 0.5
quit_within 3
resume_private_pulse

python3 -c '
import socket, sys
listener = socket.socket(socket.AF_UNIX)
listener.bind(sys.argv[1])
listener.listen(8)
held = []
while True:
    held.append(listener.accept()[0])
' "$SCRATCH/silent-socket" &
SIDE_PIDS="$SIDE_PIDS $!"
wait_for 5 "the silent listener did not start" test -S "$SCRATCH/silent-socket"
silent_start "a socket that never answers" "unix:$SCRATCH/silent-socket"
quit_within 3
note "PASS"

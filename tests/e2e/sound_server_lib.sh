# shellcheck shell=bash
# Sourced, after lib.sh and e2e_setup, by the tests that play through a
# private PulseAudio with a null sink (scripts/private_pulse.sh): the server
# goes with the test however it ends, and the game's CPU and its streams on
# the server are read from outside.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private_pulse.sh"
command -v pulseaudio >/dev/null || fail "pulseaudio is not installed (scripts/setup.sh installs it)"
command -v pactl >/dev/null || fail "pactl is not installed (scripts/setup.sh installs it)"

# Programs the test started beside the game, ended with it.
SIDE_PIDS=""
GAME_PROCESS=""

sound_server_cleanup() {
  local rc=$? pid
  # A game hung on the server may not heed the time limit's TERM.
  if [ -n "$GAME_PROCESS" ] && [ "$(readlink "/proc/$GAME_PROCESS/exe" 2>/dev/null)" = "$GAME" ]; then
    kill -KILL "$GAME_PROCESS" 2>/dev/null || true
  fi
  for pid in $SIDE_PIDS; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  remove_private_pulse
  (exit "$rc")
  e2e_cleanup
}
trap sound_server_cleanup EXIT

# shellcheck disable=SC2034 # read by the tests that source this file
TICKS_PER_SECOND=$(getconf CLK_TCK)

# CPU ticks of a process, all its threads, user and system.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# ticks_over PID SECONDS: the ticks PID uses in the next SECONDS.
ticks_over() {
  local before
  before=$(cpu_ticks "$1")
  sleep "$2"
  echo $(($(cpu_ticks "$1") - before))
}

# find_game: sets GAME_PROCESS to the game's own pid (start_game runs it
# under `timeout`, whose child it is).
find_game() {
  GAME_PROCESS=""
  for _ in $(seq 1 50); do
    GAME_PROCESS=$(pgrep -P "$GAME_PID" | head -n 1 || true)
    [ -n "$GAME_PROCESS" ] && return 0
    sleep 0.1
  done
  fail "cannot find the game's process under $GAME_PID"
}

# The game's streams on the server: its sink inputs, by count.
streams() { pactl list short sink-inputs 2>/dev/null | wc -l; }

# wait_for_stream SECONDS: true once the server has a stream from the game.
wait_for_stream() {
  local _
  for _ in $(seq 1 $(($1 * 10))); do
    [ "$(streams)" -ge 1 ] && return 0
    sleep 0.1
  done
  return 1
}

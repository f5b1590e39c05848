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

# The game's streams on the server: its sink inputs, by count.
streams() { pactl list short sink-inputs 2>/dev/null | wc -l; }

# wait_for_stream SECONDS: true once the server has a stream from the game.
wait_for_stream() { wait_for "$1" "" stream_there; }
stream_there() { [ "$(streams)" -ge 1 ]; }

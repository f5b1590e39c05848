#!/usr/bin/env bash
# The game plays through a sound server of its own (a private PulseAudio with
# a null sink, as players have PulseAudio or PipeWire). The server is killed
# during play: the game must not spin for the stream that is gone (its CPU
# over the next 5 s stays near what it used in play before, far from a busy
# core), it plays on, its stream comes back once a server runs again, and
# ESC still quits with status 0.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../../scripts/private_pulse.sh"
e2e_setup "$@"
need_display
command -v pulseaudio >/dev/null || fail "pulseaudio is not installed (scripts/setup.sh installs it)"
command -v pactl >/dev/null || fail "pactl is not installed (scripts/setup.sh installs it)"

# The server goes with the test, however it ends.
sound_server_cleanup() {
  local rc=$?
  remove_private_pulse
  (exit "$rc")
  e2e_cleanup
}
trap sound_server_cleanup EXIT
start_private_pulse || fail "the private PulseAudio did not start"

ticks_per_second=$(getconf CLK_TCK)
# CPU ticks of a process, all its threads, user and system.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The game's stream on the server: its sink inputs, by count.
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

start_game PULSE_SERVER="$PULSE_SERVER"
wait_window
# start_game runs the game under `timeout`; its CPU is the child's.
game=""
for _ in $(seq 1 50); do
  game=$(pgrep -P "$GAME_PID" | head -n 1 || true)
  [ -n "$game" ] && break
  sleep 0.1
done
[ -n "$game" ] || fail "cannot find the game's process under $GAME_PID"
wait_for_stream 10 || fail "the game plays nothing through the sound server"
key Return
sleep 1.5
expect_running "in play"

# Five seconds of play with the server alive: the level to stay near.
before=$(cpu_ticks "$game")
sleep 5
alive=$(($(cpu_ticks "$game") - before))
note "CPU in 5 s of play with the server: $alive ticks ($ticks_per_second a second)"

kill_private_pulse
before=$(cpu_ticks "$game")
sleep 5
gone=$(($(cpu_ticks "$game") - before))
note "CPU in the 5 s after the server was killed: $gone ticks"
expect_running "after the sound server was killed"
# A mixer spinning for the lost stream takes a whole core: 5 s of ticks. The
# bound is far below that and far above the level in play.
limit=$((2 * alive + ticks_per_second))
[ "$gone" -le "$limit" ] ||
  fail "the game used $gone ticks in 5 s after the server died (with the server: $alive; limit $limit)"

restart_private_pulse || fail "the private PulseAudio did not start again"
wait_for_stream 10 || fail "no stream from the game on the new server within 10 s"
note "the game's stream is back on the new server"
expect_running "after the sound server came back"

key Escape
wait_exit 10
expect_status 0
note "PASS"

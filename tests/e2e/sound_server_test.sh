#!/usr/bin/env bash
# The game plays through a sound server of its own (a private PulseAudio with
# a null sink, as players have PulseAudio or PipeWire), which loses its only
# sink during play (a headset unplugged) and later dies while the game rests
# after a lost life. Neither may leave the game spinning for the stream that
# is lost: its CPU over the next seconds stays near what it used in play
# before, far from a busy core. Its stream comes back once a sink is back,
# and once a server runs again; ESC still quits with status 0.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display
source "$(dirname "$0")/sound_server_lib.sh"
start_private_pulse || fail "the private PulseAudio did not start"
# wait_for_rest SECONDS: returns once two screenshots of the board 0.3 s
# apart are the same: the game rests for 2 s after a lost life, where in
# play the snake steps every 0.15 s.
wait_for_rest() {
  shot "$SCRATCH/rest-a.png"
  wait_for "$1" "the game never rested within $1 s of play" resting
}
resting() {
  sleep 0.2 # with wait_for's tenth, 0.3 s between the two
  shot "$SCRATCH/rest-b.png"
  if [ "$(differing "$SCRATCH/rest-a.png" "$SCRATCH/rest-b.png")" = 0 ] &&
    passes expect_board "$SCRATCH/rest-b.png"; then
    return 0
  fi
  mv "$SCRATCH/rest-b.png" "$SCRATCH/rest-a.png"
  return 1
}

start_game PULSE_SERVER="$PULSE_SERVER"
wait_window
find_game
wait_for_stream 10 || fail "the game plays nothing through the sound server"
wait_picture "$SCRATCH/title.png" 10 expect_title
key Return
wait_picture "$SCRATCH/play.png" 10 expect_play

# Five seconds of play with the server alive: the level to stay near.
alive=$(ticks_over "$GAME_PROCESS" 5)
note "CPU in 5 s of play with the server: $alive ticks ($TICKS_PER_SECOND a second)"
# A thread mixing for a lost stream takes a whole core: 3 s of ticks in 3 s.
# The bound is far below that and far above the level in play.
limit=$((2 * alive * 3 / 5 + TICKS_PER_SECOND / 2))

pactl unload-module module-null-sink
lost=$(ticks_over "$GAME_PROCESS" 3)
note "CPU in the 3 s after the only sink was removed: $lost ticks"
expect_running "after the only sink was removed"
[ "$lost" -le "$limit" ] ||
  fail "the game used $lost ticks in 3 s without a sink (in play: $alive in 5 s; limit $limit)"
[ "$(streams)" -eq 0 ] || fail "a stream is left on a server without a sink"
pactl load-module module-null-sink sink_name=null >/dev/null
wait_for_stream 10 || fail "no stream from the game within 10 s of a sink coming back"
note "the game's stream is back on the new sink"

# The game's thread rests for 2 s after a lost life; the server dies then.
wait_for_rest 10
kill_private_pulse
gone=$(ticks_over "$GAME_PROCESS" 3)
note "CPU in the 3 s after the server was killed during a rest: $gone ticks"
expect_running "after the sound server was killed"
[ "$gone" -le "$limit" ] ||
  fail "the game used $gone ticks in 3 s after the server died (in play: $alive in 5 s; limit $limit)"

restart_private_pulse || fail "the private PulseAudio did not start again"
wait_for_stream 10 || fail "no stream from the game on the new server within 10 s"
note "the game's stream is back on the new server"
expect_running "after the sound server came back"

key Escape
wait_exit 10
expect_status 0
note "PASS"

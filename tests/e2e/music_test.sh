#!/usr/bin/env bash
# With a working sound device the title music plays. The device is a private
# PulseAudio's null sink, which plays at a sound card's pace: what the game
# sends there is recorded from the sink's monitor and piped to a meter
# (tests/e2e/sound_meter.c), which counts the samples louder than 1% of full
# scale. Silence, an unplayed or unattached music track or a failed audio
# start-up all leave the count at zero. (A device that takes sound faster than
# it plays, such as the sound library's null device, leaves the mixer far
# ahead of the music, which it then plays only now and then.)
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display
source "$(dirname "$0")/sound_server_lib.sh"
command -v parec >/dev/null || fail "parec is not installed (scripts/setup.sh installs it)"
start_private_pulse || fail "the private PulseAudio did not start"

meter=$(helper sound_meter)
mkfifo "$SCRATCH/sound"
"$meter" "$SCRATCH/levels" <"$SCRATCH/sound" &
meter_pid=$!
parec --device=null.monitor --latency-msec=20 --raw --format=s16le --channels=2 --rate=44100 >"$SCRATCH/sound" &
recorder_pid=$!
SIDE_PIDS="$recorder_pid $meter_pid"

start_game PULSE_SERVER="$PULSE_SERVER"
wait_title
# The title music plays from the first pass of the event loop on.
sleep 2
expect_running "on the title"
key Escape
wait_exit 10
expect_status 0
if grep -q "ALSA lib\|AL lib" "$SCRATCH/stderr"; then
  fail "the sound library reported errors: $(grep "ALSA lib\|AL lib" "$SCRATCH/stderr" | head -n 3)"
fi
# The meter writes its count once the recording ends.
kill "$recorder_pid" 2>/dev/null || true
wait "$meter_pid" || fail "the sound meter failed"
[ -s "$SCRATCH/levels" ] || fail "the sound meter wrote no count"
read -r loud total <"$SCRATCH/levels"
note "$loud of $total samples recorded from the sound device are louder than 1% of full scale"
[ "$total" -gt 0 ] || fail "nothing was recorded from the sound device"
[ "$loud" -ge 4410 ] || fail "only $loud loud samples: the title music did not play"
note "PASS"

#!/usr/bin/env bash
# With a working sound device the title music plays. The device is the sound
# library's file plugin in front of its null device: everything the game's
# mixer sends goes through a pipe to a meter (tests/e2e/sound_meter.c), which
# counts the samples louder than 1% of full scale. Silence, an unplayed or
# unattached music track or a failed audio start-up all leave the count at
# zero.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display

meter=$(helper sound_meter)
sound_pipe "$meter $SCRATCH/levels"
start_game "${SOUND_PIPE[@]}"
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
# The meter writes its count once the game has closed the device.
wait_for 5 "the sound device was never opened: audio did not start" test -s "$SCRATCH/levels"
read -r loud total <"$SCRATCH/levels"
note "$loud of $total samples sent to the sound device are louder than 1% of full scale"
[ "$total" -gt 0 ] || fail "the game sent nothing to the sound device"
[ "$loud" -ge 4410 ] || fail "only $loud loud samples: the title music did not play"
note "PASS"

#!/usr/bin/env bash
# With a working sound device the title music plays. The device is the sound
# library's file plugin in front of its null device: everything the game's
# mixer sends goes through a pipe to a meter, which counts the samples louder
# than 1% of full scale. Silence, an unplayed or unattached music track or a
# failed audio start-up all leave the count at zero.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display

compile_helper soundmeter <<'CSRC'
#include <stdio.h>
#include <stdlib.h>

/* Reads 16-bit little-endian samples from stdin until it ends and writes
   "LOUD TOTAL" to the file named by argv[1]. */
int main(int argc, char **argv) {
  unsigned char buf[65536];
  unsigned long long loud = 0, total = 0;
  size_t n;
  int odd = -1;
  while ((n = fread(buf, 1, sizeof buf, stdin)) > 0) {
    for (size_t i = 0; i < n; ++i) {
      if (odd < 0) {
        odd = buf[i];
        continue;
      }
      int v = (short)(odd | (buf[i] << 8));
      odd = -1;
      ++total;
      if (v >= 328 || v <= -328)
        ++loud;
    }
  }
  FILE *out = fopen(argc > 1 ? argv[1] : "/dev/stdout", "w");
  if (out == NULL)
    return 1;
  fprintf(out, "%llu %llu\n", loud, total);
  return fclose(out) == 0 ? 0 : 1;
}
CSRC

# The whole configuration of the sound library: its defaults, then a default
# device that converts to 16-bit stereo and feeds the meter.
cat >"$SCRATCH/asound.conf" <<CONF
</usr/share/alsa/alsa.conf>
pcm.meter {
  type file
  slave.pcm "null"
  file "|$SCRATCH/soundmeter $SCRATCH/levels"
  format "raw"
}
pcm.!default {
  type plug
  slave { pcm "meter" format S16_LE channels 2 rate 44100 }
}
CONF
start_game ALSA_CONFIG_PATH="$SCRATCH/asound.conf" PULSE_SERVER="unix:$SCRATCH/no-server"
wait_window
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
for _ in $(seq 1 50); do
  [ -s "$SCRATCH/levels" ] && break
  sleep 0.1
done
[ -s "$SCRATCH/levels" ] || fail "the sound device was never opened: audio did not start"
read -r loud total <"$SCRATCH/levels"
note "$loud of $total samples sent to the sound device are louder than 1% of full scale"
[ "$total" -gt 0 ] || fail "the game sent nothing to the sound device"
[ "$loud" -ge 4410 ] || fail "only $loud loud samples: the title music did not play"
note "PASS"

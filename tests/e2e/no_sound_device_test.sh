#!/usr/bin/env bash
# With no sound device the game still starts, ENTER starts play and ESC quits
# with status 0: every sound is silently dropped.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display

# The sound library's whole configuration, with the default device on a card
# that does not exist; no sound server is reachable either.
cat >"$SCRATCH/asound.conf" <<CONF
</usr/share/alsa/alsa.conf>
pcm.!default { type hw card 29 }
ctl.!default { type hw card 29 }
CONF
start_game ALSA_CONFIG_PATH="$SCRATCH/asound.conf" PULSE_SERVER="unix:$SCRATCH/no-server"
title_then_board_then_quit
grep -q "ALSA lib\|AL lib" "$SCRATCH/stderr" ||
  fail "the sound library did not report the missing device: is a sound device reachable after all?"
note "PASS"

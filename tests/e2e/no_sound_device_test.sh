#!/usr/bin/env bash
# With no sound device the game still starts, ENTER starts play and ESC quits
# with status 0: every sound is silently dropped. The terminal gets the
# game's own one line about it and nothing from the sound libraries below
# (ALSA, OpenAL), and the audio library's fallback never loads JACK's client
# library, which would leave its files in /dev/shm.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display

expected="rivalsnake: no sound device: playing silently"

# case NAME ALSA-CONFIGURATION: the sound library's whole configuration; no
# sound server is reachable either.
case_without_device() {
  local name=$1
  note "case: $name"
  printf '%s\n' "$2" >"$SCRATCH/asound.conf"
  start_game ALSA_CONFIG_PATH="$SCRATCH/asound.conf" PULSE_SERVER="unix:$SCRATCH/no-server"
  wait_window
  find_game
  if grep -q "libjack" "/proc/$GAME_PROCESS/maps"; then
    fail "$name: the game loaded JACK's client library"
  fi
  # The rest of the usual walk: the title, the board, ESC.
  wait_picture "$SCRATCH/title.png" 10 expect_title
  key Return
  wait_picture "$SCRATCH/play.png" 10 expect_board
  key Escape
  wait_exit 10
  expect_status 0
  if [ "$(cat "$SCRATCH/stderr")" != "$expected" ]; then
    echo "--- stderr:" >&2
    cat "$SCRATCH/stderr" >&2
    fail "$name: the terminal should hold only \"$expected\""
  fi
}

case_without_device "the default device on a card that does not exist" \
  "</usr/share/alsa/alsa.conf>
pcm.!default { type hw card 29 }
ctl.!default { type hw card 29 }"

# ALSA's own default chain (dmix, dsnoop, the card's configuration), as on
# a machine whose only card is missing: each step of it complains.
case_without_device "the default chain without its card" \
  "</usr/share/alsa/alsa.conf>
defaults.pcm.card 29
defaults.ctl.card 29"
note "PASS"

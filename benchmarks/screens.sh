#!/usr/bin/env bash
# A minute (or as many seconds as asked) of each screen of the game, each
# side by side with a bare Allegro window that flips at 60 Hz, under one X
# server: CPU-seconds a minute of the whole process (the renderer's threads
# included) and flips a second. Figures, not tests.
#   benchmarks/screens.sh <build-dir> [seconds]     (a Release build with
#   -DRIVALSNAKE_BENCHMARKS=ON; starts its own Xvfb unless DISPLAY is set)
# Screens: the title after its fade-in, play with the snake alone going round
# the field, the worst scene (level 10, a 21-part snake, the rival, five
# bullets in flight), and the game-over screen; first the music's floor, one
# looped sample on the game's sound path with no window. Everything plays
# through a private PulseAudio with a null sink, as players have a sound
# server (unless PULSE_SERVER names one already), and the server's own CPU
# over each minute is given too: players pay for it as well.
set -euo pipefail
build="$(cd "${1:?build dir}" && pwd)"
seconds="${2:-60}"
probe="$build/benchmarks/flip_count_probe.so"
[ -f "$probe" ] || { echo "build with -DRIVALSNAKE_BENCHMARKS=ON first" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  # shellcheck source=../scripts/private_xvfb.sh
  . "$(dirname "${BASH_SOURCE[0]}")/../scripts/private_xvfb.sh"
fi
scratch="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$scratch"
  if declare -F remove_private_pulse >/dev/null; then remove_private_pulse; fi
  if declare -F stop_private_xvfb >/dev/null; then stop_private_xvfb; fi
}
trap cleanup EXIT
if declare -F start_private_xvfb >/dev/null; then start_private_xvfb; fi
server=""
if [ -z "${PULSE_SERVER:-}" ]; then
  # shellcheck source=../scripts/private_pulse.sh
  . "$(dirname "${BASH_SOURCE[0]}")/../scripts/private_pulse.sh"
  start_private_pulse
  # shellcheck disable=SC2154 # set by start_private_pulse
  server=$private_pulse_pid
fi

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
flips() { od -An -t u8 "$1" 2>/dev/null | tr -d ' ' || echo 0; }

# start NAME PROGRAM [ARGS...]: launches PROGRAM in the asset folder with the
# flip counter; its pid goes to $started.
start() {
  local name=$1
  shift
  (cd "$build/assets" && FLIP_COUNT_FILE="$scratch/$name.flips" LD_PRELOAD="$probe" \
    exec "$@" >/dev/null 2>&1) &
  started=$!
  pids+=("$started")
}

window_of() {
  local w=""
  for _ in $(seq 1 100); do
    w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$w" ] && break
    sleep 0.1
  done
  echo "$w"
}

# measure LABEL GAME-PID BARE-PID: CPU and flips of both over the same $seconds.
measure() {
  local label=$1
  shift
  local names=("${first_name:-rivalsnake}" "bare window") files=("$scratch/game.flips" "$scratch/bare.flips")
  local c0=() f0=() p i=0 s0=0
  for p in "$@"; do
    c0+=("$(cpu_ticks "$p")")
    f0+=("$(flips "${files[$i]}")")
    i=$((i + 1))
  done
  [ -z "$server" ] || s0=$(cpu_ticks "$server")
  sleep "$seconds"
  if [ -n "$server" ]; then
    printf '%-34s %-12s %8.2f CPU-s/min\n' "$label" "sound server" \
      "$(echo "$(cpu_ticks "$server") $s0 $ticks $seconds" | awk '{ print ($1 - $2) / $3 * 60 / $4 }')"
  fi
  i=0
  for p in "$@"; do
    local c1 f1
    c1=$(cpu_ticks "$p")
    f1=$(flips "${files[$i]}")
    printf '%-34s %-12s %8.2f CPU-s/min %8.1f flips/s\n' "$label" "${names[$i]}" \
      "$(echo "$c1 ${c0[$i]} $ticks $seconds" | awk '{ print ($1 - $2) / $3 * 60 / $4 }')" \
      "$(echo "$f1 ${f0[$i]} $seconds" | awk '{ print ($1 - $2) / $3 }')"
    i=$((i + 1))
  done
}

# screen LABEL SETTLE-SECONDS KEYS PROGRAM [ARGS...]: the game beside a bare
# window; KEYS (or "-") are sent to the game once its window shows.
screen() {
  local label=$1 settle=$2 keys=$3
  shift 3
  start bare "$build/benchmarks/bare_window"
  local bare=$started
  start game "$@"
  local game=$started
  local w
  w=$(window_of "$game")
  [ -n "$w" ] || { echo "$label: no window" >&2; return 1; }
  sleep 1.5
  if [ "$keys" != "-" ]; then xdotool key --window "$w" "$keys"; fi
  sleep "$settle"
  measure "$label" "$game" "$bare"
  kill "$game" "$bare" 2>/dev/null || true
  wait "$game" "$bare" 2>/dev/null || true
  rm -f "$scratch"/*.flips
}

echo "machine: $(nproc) cores; ${seconds} s of each screen, beside a bare window flipping at 60 Hz"
echo "sound: ${PULSE_SERVER:-none}"
# The music alone: one looped sample, no window, beside the bare window.
start bare "$build/benchmarks/bare_window"
bare=$started
start game "$build/benchmarks/music_alone"
music=$started
sleep 1.5
first_name="music alone" measure "music's floor (one loop, no window)" "$music" "$bare"
kill "$music" "$bare" 2>/dev/null || true
wait "$music" "$bare" 2>/dev/null || true
rm -f "$scratch"/*.flips
screen "title, after its fade-in" 1 - "$build/rivalsnake"
screen "play, the snake alone" 1 Return "$build/benchmarks/play_scene_game" snake
screen "play, worst scene" 1 Return "$build/benchmarks/play_scene_game" worst
# Five lives of about 3 s each and their 2-second rests.
screen "game over" 30 Return "$build/rivalsnake"

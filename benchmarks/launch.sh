#!/usr/bin/env bash
# Time from launch to the first frame on screen, and peak resident memory, of
# the game and of a bare Allegro window, measured in turn under one X server
# and one sound server.
# Usage: benchmarks/launch.sh <build-dir> [runs]   (a Release build is best)
set -euo pipefail
build="$(cd "${1:?build dir}" && pwd)"
runs="${2:-10}"
probe="$build/benchmarks/first_frame_probe.so"
[ -f "$probe" ] || { echo "build with -DRIVALSNAKE_BENCHMARKS=ON first" >&2; exit 1; }

cleanup() {
  if declare -F remove_private_pulse >/dev/null; then remove_private_pulse; fi
  if declare -F stop_private_xvfb >/dev/null; then stop_private_xvfb; fi
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  # shellcheck source=../scripts/private_xvfb.sh
  . "$(dirname "${BASH_SOURCE[0]}")/../scripts/private_xvfb.sh"
  start_private_xvfb
fi
# Both start their sound as players have it, through a sound server: a
# private PulseAudio with a null sink unless PULSE_SERVER names one.
if [ -z "${PULSE_SERVER:-}" ]; then
  # shellcheck source=../scripts/private_pulse.sh
  . "$(dirname "${BASH_SOURCE[0]}")/../scripts/private_pulse.sh"
  start_private_pulse
fi

# Prints "<ms to first frame> <peak RSS in MB>" for one launch of $1.
measure() {
  local program="$1" stamp
  stamp="$(mktemp)"
  rm -f "$stamp"
  local start
  start=$(date +%s%N)
  (cd "$build/assets" && FIRST_FRAME_FILE="$stamp" LD_PRELOAD="$probe" exec "$program" 2>/dev/null) &
  local pid=$!
  for _ in $(seq 1 200); do
    [ -s "$stamp" ] && break
    sleep 0.01
  done
  sleep 1.5 # let it settle on its title, then read its peak
  local hwm
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  local window
  window=$(xdotool search --pid "$pid" 2>/dev/null | head -n 1 || true)
  if [ -n "$window" ]; then
    xdotool key --window "$window" Escape
  fi
  sleep 0.3
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  local first
  first=$(cat "$stamp" 2>/dev/null || echo "$start")
  rm -f "$stamp"
  echo "$(( (first - start) / 1000000 )) $(( hwm / 1024 ))"
}

summarise() {
  sort -n | awk '{a[NR]=$1} END {printf "%d ms median (min %d, max %d)", a[int((NR+1)/2)], a[1], a[NR]}'
}

game_ms=(); game_mb=(); bare_ms=(); bare_mb=()
for _ in $(seq 1 "$runs"); do
  read -r ms mb < <(measure "$build/benchmarks/bare_window"); bare_ms+=("$ms"); bare_mb+=("$mb")
  read -r ms mb < <(measure "$build/rivalsnake"); game_ms+=("$ms"); game_mb+=("$mb")
done

printf '%-14s %-40s %s\n' "program" "launch to first frame" "peak RSS (MB, median)"
printf '%-14s %-40s %s\n' "bare window" "$(printf '%s\n' "${bare_ms[@]}" | summarise)" \
  "$(printf '%s\n' "${bare_mb[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
printf '%-14s %-40s %s\n' "rivalsnake" "$(printf '%s\n' "${game_ms[@]}" | summarise)" \
  "$(printf '%s\n' "${game_mb[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
echo "($runs launches each, in turn, under DISPLAY=$DISPLAY)"

#!/usr/bin/env bash
# Runs every benchmark and prints its figures. Figures, not tests: nothing here
# passes or fails.
#   benchmarks/run.sh [build-dir] [seconds of play]
# The build dir is configured and built (Release, benchmarks on) if needed.
# It starts its own Xvfb unless DISPLAY is set.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$top/build-bench}"
seconds="${2:-60}"

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRIVALSNAKE_BENCHMARKS=ON \
  -DRIVALSNAKE_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

if [ -z "${DISPLAY:-}" ]; then
  # shellcheck source=../scripts/private_xvfb.sh
  . "$(dirname "${BASH_SOURCE[0]}")/../scripts/private_xvfb.sh"
  trap stop_private_xvfb EXIT
  start_private_xvfb -screen 0 3840x2160x24 # room for the picture at 4x
fi

cd "$build/assets"
bench="$build/benchmarks"
echo "machine: $(nproc) cores, $(uname -m)"
echo

echo "== Frame logic without drawing (worst state), and the random searches"
"$bench/frame_logic_benchmark" --benchmark_min_time=0.2 2>/dev/null | sed -n '/^Benchmark/,$p'
echo

# Mesa's software renderer starts one thread per core unless LP_NUM_THREADS
# says otherwise, so every drawing figure is given with the count pinned. The
# game itself asks for 0 (rendering on its own thread) unless the player set
# a count; "unset" is Mesa's own default.
for threads in 0 2 unset; do
  if [ "$threads" = unset ]; then
    run() { env -u LP_NUM_THREADS "$@"; }
  else
    run() { LP_NUM_THREADS=$threads "$@"; }
  fi
  echo "== Draw and flip of the worst frame beside a bare clear and flip (LP_NUM_THREADS $threads)"
  run "$bench/frame_draw_benchmark" 1200 2>/dev/null
  echo
  # The window enlarged: the picture drawn at 2x, 3x and 4x (up to 2800 x 2120).
  for scale in 2 3 4; do
    echo "== The same at ${scale}x (LP_NUM_THREADS $threads)"
    run "$bench/frame_draw_benchmark" 1200 "$scale" 2>/dev/null
    echo
  done
  echo "== The play frame at 60 Hz on the worst scene for $seconds s (LP_NUM_THREADS $threads)"
  run "$bench/play_minute_benchmark" "$seconds" 2>/dev/null
  echo
done

echo "== Launch to the first frame, and peak memory (the game as it runs by default)"
env -u LP_NUM_THREADS "$top/benchmarks/launch.sh" "$build" 10 2>/dev/null
echo

echo "== A minute of each screen of the real game beside a bare window at 60 Hz"
env -u LP_NUM_THREADS "$top/benchmarks/screens.sh" "$build" "$seconds" 2>/dev/null

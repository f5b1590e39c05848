#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests with AddressSanitizer
# and UndefinedBehaviorSanitizer, starts a private X server and runs the whole
# suite: unit, scripted-run and end-to-end tests.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build-test"
"$top/scripts/setup.sh"

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DRIVALSNAKE_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

# A private X server for the windows the tests open.
display=""
for n in $(seq 90 130); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=":$n"
    break
  fi
done
if [ -z "$display" ]; then
  echo "test: no free X display number" >&2
  exit 1
fi
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 1 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
export DISPLAY="$display"

# Mesa and X keep some memory until exit on purpose; leak reports from them
# would drown real ones, so leak checking stays off. Every other sanitizer
# finding fails the run.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"

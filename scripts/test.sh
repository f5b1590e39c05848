#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests with AddressSanitizer
# and UndefinedBehaviorSanitizer, starts a private X server and runs the whole
# suite: unit, scripted-run and end-to-end tests, then the browser build's
# smoke test and the Windows build's tests under Wine.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build-test"
"$top/scripts/setup.sh"

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DRIVALSNAKE_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

# A private X server for the windows the tests open.
# shellcheck source=private_xvfb.sh
. "$top/scripts/private_xvfb.sh"
trap stop_private_xvfb EXIT
start_private_xvfb

# Mesa and X keep some memory until exit on purpose; leak reports from them
# would drown real ones, so leak checking stays off. Every other sanitizer
# finding fails the run.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"

# The whole suite also builds the browser version and plays it in Chromium,
# and the Windows version, tested under Wine with this build's assets; both
# are left out when ctest was given a choice of tests.
if [ $# -eq 0 ]; then
  "$top/scripts/web.sh" --test --host-build "$build"
  "$top/scripts/windows.sh" --test --host-build "$build"
  # The cache those builds have just used, changed behind their back on a
  # copy, is refused.
  bash "$top/tests/scripts/tampered_cache_check.sh"
fi

#!/usr/bin/env bash
# Runs a cross-built test program under Wine: wine_run.sh DLL-FOLDER PROGRAM
# [ARGUMENTS...]. The Wine prefix, the X display and the Wine server are the
# caller's (scripts/windows.sh --test sets them up).
set -euo pipefail
dlls=$1
shift
: "${WINEPREFIX:?wine_run.sh: WINEPREFIX is not set (run the tests through scripts/windows.sh --test)}"
# Wine's drive Z: is the root folder; no extra Wine process to ask it.
export WINEPATH="Z:${dlls//\//\\}"
# Wine's own errors stay visible, so a program that Wine fails to start says
# why; its notes on unfinished features do not.
export WINEDEBUG=fixme-all
# A test program always writes to its output before it ends (the test
# framework's first line). Wine has been seen, once in many runs, to end one
# with a failing status before it wrote anything at all: that, and only
# that, is tried once more; a test that ran and failed is never run again.
# The output still streams as it comes; a copy tells whether there was any.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for attempt in 1 2; do
  status=0
  exec 3> >(tee "$out")
  copy=$!
  wine "$@" >&3 || status=$?
  exec 3>&-
  wait "$copy" || true # until the copy has all
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ "$attempt" -eq 2 ]; then
    exit "$status"
  fi
  echo "wine_run.sh: Wine ended $(basename "$1") with status $status before it wrote anything; starting it once more" >&2
done

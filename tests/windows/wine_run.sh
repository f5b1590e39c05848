#!/usr/bin/env bash
# Runs a cross-built test program under Wine: wine_run.sh DLL-FOLDER PROGRAM
# [ARGUMENTS...]. The Wine prefix, the X display and the Wine server are the
# caller's (scripts/windows.sh --test sets them up).
set -euo pipefail
dlls=$1
shift
: "${WINEPREFIX:?wine_run.sh: WINEPREFIX is not set (run the tests through scripts/windows.sh --test)}"
WINEPATH="$(winepath -w "$dlls" 2>/dev/null)"
export WINEPATH
export WINEDEBUG="${WINEDEBUG:--all}"
exec wine "$@"

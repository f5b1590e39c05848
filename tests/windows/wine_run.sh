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
exec wine "$@"

# shellcheck shell=bash
# Shared helpers of the end-to-end tests. Each test runs the real game binary
# in a scratch copy of the asset folder, on the X server named by DISPLAY, and
# drives it as a player would: keys sent to its window, screenshots read back.
#
# A test sources this file, calls `e2e_setup "$@"` with its two arguments
# (the game binary and the asset folder) and then uses the functions below.
# On any exit the game is killed if it still runs and the scratch folder goes.
set -euo pipefail

E2E_NAME="$(basename "$0" .sh)"
# The real ImageMagick; /usr/local/bin may hold a stand-in earlier on PATH.
CONVERT=convert
if [ -x /usr/bin/convert ]; then
  CONVERT=/usr/bin/convert
fi
# Every run of the game ends by this many seconds, whatever happens.
GAME_TIME_LIMIT="${GAME_TIME_LIMIT:-120}"
GAME_PID=""
GAME_STATUS=""
# What start_game runs the game under, inside its time limit (watch_windows).
GAME_RUNNER=()
WIN=""
SCRATCH=""

note() { echo "$E2E_NAME: $*"; }

fail() {
  echo "$E2E_NAME: FAIL: $*" >&2
  exit 1
}

e2e_cleanup() {
  local rc=$?
  trap - EXIT
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill "$GAME_PID" 2>/dev/null || true
    for _ in $(seq 1 30); do
      kill -0 "$GAME_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
  if [ "$rc" -ne 0 ] && [ -n "$SCRATCH" ] && [ -s "$SCRATCH/stderr" ]; then
    echo "$E2E_NAME: the game's stderr (last lines):" >&2
    tail -n 20 "$SCRATCH/stderr" >&2
  fi
  if [ -n "$SCRATCH" ]; then
    rm -rf "$SCRATCH"
  fi
  exit "$rc"
}

# e2e_setup GAME ASSET_DIR: checks the arguments and the tools, makes the
# scratch folder with its own copy of the assets in $SCRATCH/assets.
e2e_setup() {
  if [ $# -ne 2 ]; then
    echo "usage: bash $0 <path-to-rivalsnake> <asset-dir>" >&2
    exit 2
  fi
  GAME="$(realpath "$1")"
  ASSETS="$(realpath "$2")"
  [ -x "$GAME" ] || fail "$GAME is not an executable"
  # The files the game loads, handed over by the build (see tests/CMakeLists.txt).
  GAME_ASSETS="${RIVALSNAKE_GAME_ASSETS:-}"
  [ -n "$GAME_ASSETS" ] || fail "RIVALSNAKE_GAME_ASSETS is not set: run the test through ctest"
  local f
  for f in $GAME_ASSETS; do
    [ -f "$ASSETS/$f" ] || fail "$ASSETS is not a complete asset folder ($f is missing)"
  done
  for tool in xdotool import "$CONVERT" timeout; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
  done
  SCRATCH="$(mktemp -d "${TMPDIR:-/tmp}/rivalsnake-e2e.XXXXXX")"
  trap e2e_cleanup EXIT
  cp -R "$ASSETS" "$SCRATCH/assets"
}

need_display() {
  [ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set: run under an X server (scripts/test.sh starts one)"
}

# start_game [env arguments...]: starts the game in the scratch asset folder
# in the background, under `env` with the given arguments (e.g. -u DISPLAY or
# NAME=value) and a hard time limit. Its output goes to $SCRATCH/stdout and
# $SCRATCH/stderr.
start_game() {
  GAME_STATUS=""
  WIN=""
  (cd "$SCRATCH/assets" && exec env "$@" timeout -k 5 "$GAME_TIME_LIMIT" "${GAME_RUNNER[@]}" "$GAME") \
    >"$SCRATCH/stdout" 2>"$SCRATCH/stderr" &
  GAME_PID=$!
  GAME_STARTED_AT=$(date +%s.%N)
}

# watch_windows [live]: every later start_game runs the game under the window
# watcher, which notes each top-level window mapped on the display while the
# game runs: listening starts before the game does, and all is noted by the
# time the game's end is seen (windows_mapped). With "live" the notes come
# through a named pipe as they happen, for wait_first_map.
watch_windows() {
  local watcher="${RIVALSNAKE_WINDOW_WATCH:-}"
  [ -x "$watcher" ] || fail "RIVALSNAKE_WINDOW_WATCH does not name the window watcher: run through ctest"
  rm -f "$SCRATCH/mapped"
  if [ "${1:-}" = live ]; then
    mkfifo "$SCRATCH/mapped"
  fi
  GAME_RUNNER=("$watcher" "$SCRATCH/mapped")
}

# windows_mapped: how many windows the last run under watch_windows mapped.
windows_mapped() {
  [ -f "$SCRATCH/mapped" ] || fail "no record of the windows mapped: watch_windows was not called"
  grep -c '^mapped ' "$SCRATCH/mapped" || true
}

# wait_first_map: under `watch_windows live`, waits up to 20 s for the game's
# first window to be mapped and sets WIN to it, the moment the display says
# so (wait_window sees it only at its next look).
wait_first_map() {
  local line=""
  exec {MAP_FD}<"$SCRATCH/mapped"
  read -r -t 20 -u "$MAP_FD" line || true
  case "$line" in
  "mapped "*) WIN="${line#mapped }" ;;
  *) fail "no window was mapped within 20 s" ;;
  esac
  note "window $WIN mapped after $(elapsed) s"
}

# Seconds since the game was started, to one decimal.
elapsed() {
  echo "$(date +%s.%N) $GAME_STARTED_AT" | awk '{ printf "%.1f", $1 - $2 }'
}

# The game's window is found by its class, which stays whatever the title.
WINDOW_CLASS=rivalsnake

# wait_window: waits up to 20 s for the game's visible window; sets WIN.
wait_window() {
  WIN="$(timeout 20 xdotool search --sync --onlyvisible --class "^$WINDOW_CLASS\$" 2>/dev/null |
    head -n 1)" || true
  if [ -z "$WIN" ]; then
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      fail "the game ended before its window appeared"
    fi
    fail "no visible window of class \"$WINDOW_CLASS\" within 20 s"
  fi
  note "window $WIN visible after $(elapsed) s"
}

# wait_exit SECONDS: waits for the game to end; sets GAME_STATUS. Fails if it
# still runs after SECONDS.
wait_exit() {
  local limit=$1 t0
  t0=$(date +%s.%N)
  for _ in $(seq 1 $((limit * 10))); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$GAME_PID" 2>/dev/null; then
    fail "the game still runs $limit s after it was asked to quit"
  fi
  GAME_STATUS=0
  wait "$GAME_PID" || GAME_STATUS=$?
  GAME_PID=""
  note "the game ended with status $GAME_STATUS, $(echo "$(date +%s.%N) $t0" |
    awk '{ printf "%.1f", $1 - $2 }') s after the wait began"
  if [ "$GAME_STATUS" -eq 124 ] || [ "$GAME_STATUS" -eq 137 ]; then
    fail "the game was stopped by the time limit of $GAME_TIME_LIMIT s"
  fi
}

expect_status() {
  [ "$GAME_STATUS" = "$1" ] || fail "exit status $GAME_STATUS, expected $1"
}

game_running() { kill -0 "$GAME_PID" 2>/dev/null; }

expect_running() {
  game_running || fail "the game ended unexpectedly ($1)"
}

# key NAME: a press and release sent to the game's window.
key() {
  xdotool key --window "$WIN" "$1"
}

# hold NAME SECONDS: the key held down for a while, so the game sees it held
# on at least one tick of its frame timer.
hold() {
  xdotool keydown --window "$WIN" "$1"
  sleep "$2"
  xdotool keyup --window "$WIN" "$1"
}

# shot FILE: the game's window as a 700x530 picture, whatever its place.
shot() {
  # shellcheck disable=SC2034 # set by the eval, WINDOW and SCREEN unused
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  if [ "$WIDTH" != 700 ] || [ "$HEIGHT" != 530 ]; then
    fail "the window is ${WIDTH}x$HEIGHT, expected 700x530"
  fi
  import -window root "$SCRATCH/root.png"
  "$CONVERT" "$SCRATCH/root.png" -crop "700x530+$X+$Y" +repage "$1"
}

# pixel FILE X Y: prints "R G B" (0 to 255) of one pixel.
pixel() {
  "$CONVERT" "$1" -format \
    "%[fx:round(255*p{$2,$3}.r)] %[fx:round(255*p{$2,$3}.g)] %[fx:round(255*p{$2,$3}.b)]" info:
}

# expect_colour FILE X Y R G B TOLERANCE WHAT: each channel within TOLERANCE.
expect_colour() {
  local file=$1 x=$2 y=$3 r=$4 g=$5 b=$6 tol=$7 what=$8 got
  got="$(pixel "$file" "$x" "$y")"
  if ! echo "$got $r $g $b $tol" | awk '{
      for (i = 1; i <= 3; i++) { d = $i - $(i + 3); if (d < 0) d = -d; if (d > $7) exit 1 } }'; then
    fail "$what: pixel ($x,$y) is ($got), expected about ($r $g $b)"
  fi
}

# bright_share FILE WxH+X+Y: the share (0 to 1) of pixels in the area whose
# grey level is above one half.
bright_share() {
  "$CONVERT" "$1" -crop "$2" +repage -colorspace gray -threshold 50% -format '%[fx:mean]' info:
}

# The play screen at level 1, whatever the snake and the food do: the wall's
# grey, the white field at cell corners (no snake part or food ever covers
# one), the white head-up bar with its black frame.
expect_board() {
  local f=$1
  expect_colour "$f" 10 255 171 171 171 12 "grey wall square at the left"
  expect_colour "$f" 690 100 171 171 171 12 "grey wall square at the right"
  expect_colour "$f" 360 505 171 171 171 12 "grey wall square at the bottom"
  expect_colour "$f" 350 280 255 255 255 12 "white play field"
  expect_colour "$f" 590 440 255 255 255 12 "white play field"
  expect_colour "$f" 70 100 255 255 255 12 "white play field"
  expect_colour "$f" 690 15 255 255 255 12 "white head-up bar"
  expect_colour "$f" 350 2 0 0 0 60 "black frame of the head-up bar"
  expect_colour "$f" 25 255 0 0 0 60 "crossing of the wall square's diagonals"
}

# The board in play, not the title picture, whose walls and head-up bar are
# the board's.
expect_play() {
  expect_board "$1"
  if (expect_title "$1") >/dev/null 2>&1; then
    fail "the title picture is still shown"
  fi
}

# is_game_over FILE: black below the head-up bar, the white banner text.
is_game_over() {
  local top bottom banner
  top=$(bright_share "$1" 700x130+0+32)
  bottom=$(bright_share "$1" 700x180+0+345)
  banner=$(bright_share "$1" 490x95+110+165)
  echo "$top $bottom $banner" | awk '{ exit !($1 == 0 && $2 == 0 && $3 > 0.05) }'
}

# The title picture as the asset generator draws it: red "RIVAL" and yellow
# "SNAKE" over the white field, in the game's grey wall under its white
# head-up bar.
expect_title() {
  local f=$1
  expect_colour "$f" 135 130 252 0 0 40 "red title letters"
  expect_colour "$f" 205 130 252 0 0 40 "red title letters"
  expect_colour "$f" 400 130 252 192 16 40 "yellow title letters"
  expect_colour "$f" 456 130 252 192 16 40 "yellow title letters"
  expect_colour "$f" 620 200 255 255 255 12 "white field of the title picture"
  expect_colour "$f" 10 255 171 171 171 12 "grey wall of the title picture"
  expect_colour "$f" 690 15 255 255 255 12 "white head-up bar of the title picture"
}

# wait_picture FILE SECONDS CHECK [ARGUMENTS...]: screenshots into FILE until
# `CHECK FILE ARGUMENTS...` passes (CHECK is one of the expect_ checks, say),
# for at most SECONDS, the game running all the while. A picture that never
# comes fails with CHECK's own message on the last screenshot. The screenshot
# is taken by `shot` unless PICTURE_SHOT names another function.
wait_picture() {
  local file=$1 limit=$2 check=$3 t0
  shift 3
  t0=$(date +%s.%N)
  while :; do
    expect_running "while waiting for $check"
    "${PICTURE_SHOT:-shot}" "$file"
    if ("$check" "$file" "$@") >/dev/null 2>&1; then
      return 0
    fi
    echo "$(date +%s.%N) $t0 $limit" | awk '{ exit !($1 - $2 < $3) }' || break
    sleep 0.1
  done
  "$check" "$file" "$@" || fail "no picture passing $check within $limit s"
}

# compile_helper NAME: builds the small Xlib program NAME from the source on
# standard input into $SCRATCH/NAME.
compile_helper() {
  local cc=${CC:-cc}
  command -v "$cc" >/dev/null || fail "no C compiler ($cc) for the helper $1"
  cat >"$SCRATCH/$1.c"
  "$cc" -O1 -o "$SCRATCH/$1" "$SCRATCH/$1.c" "${@:2}" ||
    fail "cannot build the helper $1 (needs libx11-dev)"
}

# close_window: what the window's close button does, a WM_DELETE_WINDOW
# message to the window (there is no window manager to turn a click into it).
close_window() {
  if [ ! -x "$SCRATCH/wm_delete" ]; then
    compile_helper wm_delete -lX11 <<'EOF'
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: wm_delete WINDOW-ID\n");
    return 2;
  }
  Display *d = XOpenDisplay(NULL);
  if (d == NULL) {
    fprintf(stderr, "wm_delete: cannot open the display\n");
    return 1;
  }
  Window w = (Window)strtoul(argv[1], NULL, 0);
  XEvent e = {0};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XSync(d, False);
  XCloseDisplay(d);
  return 0;
}
EOF
  fi
  "$SCRATCH/wm_delete" "$WIN" || fail "cannot send WM_DELETE_WINDOW to window $WIN"
}

# The walk every healthy start takes: the title picture, ENTER to the board,
# ESC to a clean exit with status 0. The game must be started already.
title_then_board_then_quit() {
  wait_window
  # The title fades in within a fraction of a second and then stays.
  wait_picture "$SCRATCH/title.png" 10 expect_title
  key Return
  # The fade-out lasts about 0.2 s; the board follows at once.
  wait_picture "$SCRATCH/play.png" 10 expect_play
  key Escape
  wait_exit 10
  expect_status 0
}

# shellcheck shell=bash
# Shared helpers of the end-to-end tests. Each test runs the real game binary
# in a scratch copy of the asset folder, on the X server named by DISPLAY, and
# drives it as a player would: keys sent to its window, screenshots read back.
#
# A test sources this file, calls `e2e_setup "$@"` with its two arguments
# (the game binary and the asset folder) and then uses the functions below.
# On any exit the game is killed if it still runs, the test's own X server
# (start_x) stops and the scratch folder goes.
set -euo pipefail

# shellcheck source=../../scripts/private_xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private_xvfb.sh"

E2E_NAME="$(basename "$0" .sh)"
# imagemagick NAME: the real ImageMagick's tool; /usr/local/bin may hold a
# stand-in earlier on PATH.
imagemagick() {
  if [ -x "/usr/bin/$1" ]; then echo "/usr/bin/$1"; else echo "$1"; fi
}
CONVERT=$(imagemagick convert)
COMPARE=$(imagemagick compare)
# Every run of the game ends by this many seconds, whatever happens.
GAME_TIME_LIMIT="${GAME_TIME_LIMIT:-120}"
GAME_PID=""
GAME_STATUS=""
# What start_game runs the game under, inside its time limit (watch_windows).
GAME_RUNNER=()
WIN=""
SCRATCH=""
X_PID=""
WM_PID=""

note() { echo "$E2E_NAME: $*"; }

fail() {
  echo "$E2E_NAME: FAIL: $*" >&2
  exit 1
}

# need_tools TOOL...: each is installed (scripts/setup.sh installs them).
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
  done
}

# wait_for SECONDS MESSAGE COMMAND [ARGUMENTS...]: runs the command every
# tenth of a second until it succeeds, for at most SECONDS, and fails with
# MESSAGE if it never does. With an empty MESSAGE it returns 1 instead, for a
# caller that goes on or says what it found. The command runs in this shell
# (it may set variables, or fail at once when waiting is no use), as a
# condition: it must return its own status rather than count on `set -e`.
wait_for() {
  local limit=$1 message=$2 deadline
  shift 2
  deadline=$(awk -v now="${EPOCHREALTIME/[.,]/}" -v s="$limit" 'BEGIN { printf "%.0f", now + s * 1e6 }')
  until "$@"; do
    if [ "${EPOCHREALTIME/[.,]/}" -ge "$deadline" ]; then
      [ -n "$message" ] || return 1
      fail "$message"
    fi
    sleep 0.1
  done
}

# passes CHECK [ARGUMENTS...]: whether a check (one of the expect_ ones, say,
# which fail the test) passes, quietly.
passes() { ("$@") >/dev/null 2>&1; }

# seconds_since T0: the seconds since T0 (from `date +%s.%N`), to one decimal.
seconds_since() {
  echo "$(date +%s.%N) $1" | awk '{ printf "%.1f", $1 - $2 }'
}

e2e_cleanup() {
  local rc=$?
  trap - EXIT
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill "$GAME_PID" 2>/dev/null || true
    wait_for 3 "" game_ended || true
    kill -KILL "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
  stop_x
  if [ "$rc" -ne 0 ] && [ -n "$SCRATCH" ] && [ -s "$SCRATCH/stderr" ]; then
    echo "$E2E_NAME: the game's stderr (last lines):" >&2
    tail -n 20 "$SCRATCH/stderr" >&2
  fi
  if [ -n "$SCRATCH" ]; then
    rm -rf "$SCRATCH"
  fi
  exit "$rc"
}

# expect_arguments COUNT USAGE ARGUMENTS...: exits with status 2 and the
# usage unless there are COUNT arguments.
expect_arguments() {
  if [ $# -ne $(($1 + 2)) ]; then
    echo "usage: bash $0 $2" >&2
    exit 2
  fi
}

# make_scratch KIND: makes the scratch folder, which goes on any exit.
make_scratch() {
  SCRATCH="$(mktemp -d "${TMPDIR:-/tmp}/rivalsnake-$1.XXXXXX")"
  trap e2e_cleanup EXIT
}

# e2e_setup GAME ASSET_DIR: checks the arguments and the tools, makes the
# scratch folder with its own copy of the assets in $SCRATCH/assets.
e2e_setup() {
  expect_arguments 2 "<path-to-rivalsnake> <asset-dir>" "$@"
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
  need_tools xdotool import "$CONVERT" timeout
  make_scratch e2e
  cp -R "$ASSETS" "$SCRATCH/assets"
}

need_display() {
  [ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set: run under an X server (scripts/test.sh starts one)"
}

# start_x [Xvfb arguments...]: an X server of the test's own on a free
# display (scripts/private_xvfb.sh; later arguments such as -screen win); sets
# DISPLAY and X_PID. It goes with stop_x, or when the test ends.
start_x() {
  need_tools Xvfb
  start_private_xvfb "$@" || fail "Xvfb $* did not start"
  X_PID=$private_xvfb_pid
}

# start_openbox: the openbox window manager on DISPLAY, once it runs the
# screen; sets WM_PID. Windows already there are taken over as it starts.
start_openbox() {
  need_tools openbox wmctrl
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  wait_for 10 "openbox did not start" window_manager_runs
}
window_manager_runs() { wmctrl -m >/dev/null 2>&1; }

# stop_x: the window manager and the test's own X server stopped, if they run.
stop_x() {
  if [ -n "$WM_PID" ]; then
    kill "$WM_PID" 2>/dev/null || true
    wait "$WM_PID" 2>/dev/null || true
  fi
  stop_private_xvfb
  WM_PID=""
  # shellcheck disable=SC2034 # read by the tests
  X_PID=""
}

# sound_pipe COMMAND: a sound device made of the sound library's file plugin
# in front of its null device, which pipes everything the game plays, as raw
# 16-bit stereo at 44100 Hz, into the shell command COMMAND; the command's
# input ends when the game closes the device. Sets SOUND_PIPE to the start_game
# arguments that give the game that device, and no sound server.
sound_pipe() {
  cat >"$SCRATCH/asound.conf" <<CONF
</usr/share/alsa/alsa.conf>
pcm.pipe {
  type file
  slave.pcm "null"
  file "|$1"
  format "raw"
}
pcm.!default {
  type plug
  slave { pcm "pipe" format S16_LE channels 2 rate 44100 }
}
CONF
  # shellcheck disable=SC2034 # read by the tests
  SOUND_PIPE=(ALSA_CONFIG_PATH="$SCRATCH/asound.conf" PULSE_SERVER="unix:$SCRATCH/no-server")
}

# start_program FOLDER COMMAND [ARGUMENTS...]: starts the command in FOLDER
# in the background as the game under test, with the hard time limit. Its
# output goes to $SCRATCH/stdout and $SCRATCH/stderr; GAME_PID is timeout's.
# With PROGRAM_SETUP naming a function, it runs first in the program's own
# shell (a ulimit, say).
start_program() {
  local folder=$1
  shift
  GAME_STATUS=""
  WIN=""
  (cd "$folder" && "${PROGRAM_SETUP:-true}" && exec timeout -k 5 "$GAME_TIME_LIMIT" "$@") \
    >"$SCRATCH/stdout" 2>"$SCRATCH/stderr" &
  GAME_PID=$!
  GAME_STARTED_AT=$(date +%s.%N)
}

# start_game [env arguments...]: starts the game in the scratch asset folder,
# under `env` with the given arguments (e.g. -u DISPLAY or NAME=value), and
# under the window watcher after watch_windows.
start_game() {
  start_program "$SCRATCH/assets" env "$@" "${GAME_RUNNER[@]}" "$GAME"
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
elapsed() { seconds_since "$GAME_STARTED_AT"; }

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

# wait_title: waits for the game's window, then for the title picture, which
# fades in within a fraction of a second and then stays ($SCRATCH/title.png).
wait_title() {
  wait_window
  wait_picture "$SCRATCH/title.png" 10 expect_title
}

# wait_exit SECONDS: waits for the game to end; sets GAME_STATUS. Fails if it
# still runs after SECONDS.
wait_exit() {
  local limit=$1 t0
  t0=$(date +%s.%N)
  wait_for "$limit" "the game still runs $limit s after it was asked to quit" game_ended
  GAME_STATUS=0
  wait "$GAME_PID" || GAME_STATUS=$?
  GAME_PID=""
  note "the game ended with status $GAME_STATUS, $(seconds_since "$t0") s after the wait began"
  if [ "$GAME_STATUS" -eq 124 ] || [ "$GAME_STATUS" -eq 137 ]; then
    fail "the game was stopped by the time limit of $GAME_TIME_LIMIT s"
  fi
}

expect_status() {
  [ "$GAME_STATUS" = "$1" ] || fail "exit status $GAME_STATUS, expected $1"
}

game_running() { kill -0 "$GAME_PID" 2>/dev/null; }

# find_game: sets GAME_PROCESS to the game's own pid (start_game runs it
# under `timeout`, whose child it is once `env` has become the game).
GAME_PROCESS=""
game_child_known() {
  GAME_PROCESS=$(pgrep -P "$GAME_PID" | head -n 1 || true)
  [ -n "$GAME_PROCESS" ]
}
find_game() { wait_for 5 "cannot find the game's process under $GAME_PID" game_child_known; }

# CPU ticks of a process, all its threads, user and system, and how many
# make a second.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# shellcheck disable=SC2034 # read by the tests
TICKS_PER_SECOND=$(getconf CLK_TCK)

# ticks_over PID SECONDS: the ticks PID uses in the next SECONDS.
ticks_over() {
  local before
  before=$(cpu_ticks "$1")
  sleep "$2"
  echo $(($(cpu_ticks "$1") - before))
}
game_ended() { ! game_running; }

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

# expect_bright FILE WxH+X+Y CONDITION WHAT: the area's bright share meets
# CONDITION, an awk comparison such as "== 0" or "> 0.05".
expect_bright() {
  local share
  share=$(bright_share "$1" "$2")
  echo "$share" | awk "{ exit !(\$1 $3) }" || fail "$4: a share of $share of $2 is bright, expected $3"
}

# differing A B: the number of pixels where two pictures of one size differ.
differing() {
  local count
  # compare's status says whether they differ; the count is what matters here.
  count=$("$COMPARE" -metric AE "$1" "$2" null: 2>&1) || true
  case "$count" in
  '' | *[!0-9.e+]*) fail "cannot compare $1 with $2: $count" ;;
  esac
  echo "$count" | awk '{ printf "%d", $1 }'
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
  if passes expect_title "$1"; then
    fail "the title picture is still shown"
  fi
}

# The game-over screen: black below the head-up bar, which stays white, round
# the white "GAME OVER" banner and "Press ESC to EXIT!" under it.
expect_game_over() {
  local f=$1
  expect_colour "$f" 350 400 0 0 0 0 "black game-over screen"
  expect_colour "$f" 690 15 255 255 255 12 "head-up bar kept above the game-over screen"
  expect_bright "$f" 700x130+0+32 "== 0" "black game-over screen above the banner"
  expect_bright "$f" 700x180+0+345 "== 0" "black game-over screen below the text"
  expect_bright "$f" 490x95+110+165 "> 0.05" "the \"GAME OVER\" banner"
  expect_bright "$f" 260x30+265+312 "> 0.02" "\"Press ESC to EXIT!\" under the banner"
}

# is_game_over FILE: whether FILE is the game-over screen.
is_game_over() { passes expect_game_over "$1"; }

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
  local file=$1 limit=$2 check=$3
  shift 3
  wait_for "$limit" "" picture_passes "$file" "$check" "$@" ||
    "$check" "$file" "$@" || fail "no picture passing $check within $limit s"
}

# picture_passes FILE CHECK [ARGUMENTS...]: one screenshot into FILE, and
# whether CHECK passes on it; fails if the game has ended.
picture_passes() {
  local file=$1 check=$2
  shift 2
  expect_running "while waiting for $check"
  "${PICTURE_SHOT:-shot}" "$file"
  passes "$check" "$file" "$@"
}

# helper NAME: the path of one of the tests' own small programs (tests/e2e/*.c),
# which the build hands over in RIVALSNAKE_<NAME> as it hands over the game.
helper() {
  local variable path
  variable="RIVALSNAKE_$(echo "$1" | tr '[:lower:]' '[:upper:]')"
  path="${!variable:-}"
  [ -x "$path" ] || fail "$variable is not an executable: run the test through ctest"
  echo "$path"
}

# close_window: what the window's close button does, a WM_DELETE_WINDOW
# message to the window (there is no window manager to turn a click into it).
close_window() {
  local wm_delete
  wm_delete=$(helper wm_delete)
  "$wm_delete" "$WIN" || fail "cannot send WM_DELETE_WINDOW to window $WIN"
}

# The walk every healthy start takes: the title picture, ENTER to the board,
# ESC to a clean exit with status 0. The game must be started already.
title_then_board_then_quit() {
  wait_title
  key Return
  # The fade-out lasts about 0.2 s; the board follows at once.
  wait_picture "$SCRATCH/play.png" 10 expect_play
  key Escape
  wait_exit 10
  expect_status 0
}

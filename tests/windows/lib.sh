# shellcheck shell=bash
# Shared helpers of the Windows end-to-end tests: the end-to-end helpers of
# tests/e2e (window, keys, screenshots) with the game run under Wine.
#
# A test sources this file and calls `windows_setup "$@"` with its three
# arguments: the zip, the installer and the native game, whose picture is the
# reference. The caller provides the X server (DISPLAY) and the Wine prefix
# with its server running (WINEPREFIX): scripts/windows.sh --test does both.
# shellcheck source=../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

# Wine names a program's windows' class after its file (the native game's
# class stays in WINDOW_CLASS).
WINE_WINDOW_CLASS='rivalsnake\.exe'

# client_border ID: the width of the frame Wine draws itself round the
# game's 700x530 picture when no window manager decorates the window (a
# resizable window gets a thin one), or nothing when the window is not the
# game's size, or gone: a window listed a moment ago (a message box, Wine's
# own) may have been destroyed since.
client_border() {
  # shellcheck disable=SC2034 # set by the eval
  local X Y WIDTH HEIGHT WINDOW SCREEN geometry
  geometry=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 0
  eval "$geometry"
  local border=$(((WIDTH - 700) / 2))
  if [ "$border" -ge 0 ] && [ "$border" -le 8 ] && [ "$WIDTH" -eq $((700 + 2 * border)) ] &&
    [ "$HEIGHT" -eq $((530 + 2 * border)) ]; then
    echo "$border"
  fi
}

# game_windows: the visible windows of the game's size (700x530 inside Wine's
# own frame) that Wine made for a Windows program called rivalsnake.exe, one
# id a line.
game_windows() {
  local id
  for id in $(xdotool search --onlyvisible --class "^$WINE_WINDOW_CLASS\$" 2>/dev/null); do
    if [ -n "$(client_border "$id")" ]; then
      echo "$id"
    fi
  done
}

# shot FILE: the game's 700x530 picture, inside Wine's frame.
shot() {
  # shellcheck disable=SC2034 # set by the eval, WINDOW and SCREEN unused
  local X Y WIDTH HEIGHT WINDOW SCREEN border
  border=$(client_border "$WIN")
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  [ -n "$border" ] || fail "the window is ${WIDTH}x$HEIGHT, not the game's 700x530 in a frame"
  import -window root "$SCRATCH/root.png"
  "$CONVERT" "$SCRATCH/root.png" -crop "700x530+$((X + border))+$((Y + border))" +repage "$1"
}

# wait_game_window: waits up to 20 s for the game's window under Wine; sets
# WIN. Found by class and size: the title may change, and message boxes
# have the same class.
wait_game_window() {
  wait_for 20 "no visible 700x530 window of the game within 20 s" game_window_shown
  note "window $WIN visible after $(elapsed) s"
}

# game_window_shown: whether the game's window shows, in WIN; fails if the
# game started (GAME_PID) has ended.
game_window_shown() {
  WIN=$(game_windows | head -n 1)
  [ -z "$WIN" ] || return 0
  [ -z "$GAME_PID" ] || game_running || fail "the game ended before its window appeared"
  return 1
}

# windows_setup ZIP SETUP NATIVE-GAME: checks the arguments and the tools,
# makes the scratch folder and unzips the game into "$SCRATCH/unzipped game"
# (a folder name with a space, as under Program Files).
windows_setup() {
  expect_arguments 3 "<rivalsnake-windows.zip> <rivalsnake-setup.exe> <native rivalsnake>" "$@"
  ZIP="$(realpath "$1")"
  SETUP="$(realpath "$2")"
  NATIVE="$(realpath "$3")"
  for f in "$ZIP" "$SETUP" "$NATIVE"; do
    [ -f "$f" ] || fail "$f is missing"
  done
  [ -n "${WINEPREFIX:-}" ] || fail "WINEPREFIX is not set (run under scripts/windows.sh --test)"
  need_display
  need_tools wine winepath xdotool import "$CONVERT" "$COMPARE" python3 timeout
  make_scratch windows
  python3 -m zipfile -e "$ZIP" "$SCRATCH/unzipped game" || fail "cannot unzip $ZIP"
  GAME_FOLDER="$SCRATCH/unzipped game/rivalsnake"
  [ -f "$GAME_FOLDER/rivalsnake.exe" ] || fail "the zip holds no rivalsnake/rivalsnake.exe"
}

# start_wine_game FOLDER PROGRAM [ARGUMENTS...]: starts a Windows program
# under Wine in the background, in FOLDER, with the hard time limit of the
# end-to-end tests; its output goes to $SCRATCH/stdout and $SCRATCH/stderr.
start_wine_game() {
  local folder=$1
  shift
  start_program "$folder" wine "$@"
}

# native_title FILE: the native game's title screen, on the same assets, as
# the reference picture.
native_title() {
  mkdir -p "$SCRATCH/native"
  cp "$GAME_FOLDER"/*.jpg "$GAME_FOLDER"/*.ogg "$GAME_FOLDER"/*.ttf "$SCRATCH/native/"
  # A sanitizer build as the reference (the test command's) keeps its leak
  # reports for the library's own memory to itself, as the test command asks.
  start_program "$SCRATCH/native" env ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" "$NATIVE"
  wait_window
  # The title fades in and then stays: that last picture is the reference.
  wait_picture "$1" 20 expect_title
  key Escape
  wait_exit 10
  expect_status 0
}

# expect_same_picture A B WHAT: every pixel of A equals B's.
expect_same_picture() {
  local count
  count=$(differing "$1" "$2")
  [ "$count" = 0 ] || fail "$3: $count pixels differ"
}

# same_as FILE REFERENCE: FILE is REFERENCE, pixel for pixel (a check for
# wait_picture).
same_as() {
  expect_same_picture "$1" "$2" "the picture under Wine"
}

# windows_path PATH: the path as the Windows program sees it.
windows_path() { winepath -w "$1" 2>/dev/null; }

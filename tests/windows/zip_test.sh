#!/usr/bin/env bash
# The zip's game under Wine: started from another folder it finds its assets
# beside itself, opens its window with the same title picture as the native
# game, pixel for pixel; ENTER starts play on the board, ESC quits with
# status 0. With an asset missing it names the file and its folder on stderr
# and in a message box, and exits with status 255 once the box is closed.
source "$(dirname "$0")/lib.sh"
windows_setup "$@"

native_title "$SCRATCH/native-title.png"

start_wine_game "$SCRATCH" "$GAME_FOLDER/rivalsnake.exe"
wait_game_window
# The title fades in and then stays, the native game's to the pixel.
wait_picture "$SCRATCH/title.png" 20 same_as "$SCRATCH/native-title.png"
expect_title "$SCRATCH/title.png"
key Return
wait_picture "$SCRATCH/play.png" 20 expect_play
key Escape
wait_exit 15
expect_status 0

# The last asset loaded, so everything before it has been made and must be
# released on the way out.
rm "$GAME_FOLDER/val.ttf"
start_wine_game "$SCRATCH" "$GAME_FOLDER/rivalsnake.exe"
# box_shown: whether a window named as the game's but not the game's shows,
# in box; fails if the game has ended.
box_shown() {
  box=$(xdotool search --onlyvisible --name '^Rival Snake$' 2>/dev/null | grep -v -x -F "$(game_windows)" |
    head -n 1) || true
  [ -z "$box" ] || return 0
  game_running || fail "the game ended before its message box appeared"
  return 1
}
wait_for 20 "no message box within 20 s" box_shown
note "message box $box after $(elapsed) s"
expect_running "while the message box is open"
[ -z "$(game_windows)" ] || fail "the game's window is still open beside the message box"
# ENTER on the box, again each second it stays: a box just mapped may not
# read its keys yet. The box is given the focus first and the key typed as a
# real one: without a window manager the focus may still be where the game's
# window was, and a key sent to a window that has no focus can be ignored.
WIN=$box
enter_on_box() {
  xdotool windowfocus "$box" 2>/dev/null || true
  xdotool key Return 2>/dev/null || true
  wait_for 1 "" game_ended
}
wait_for 10 "" enter_on_box || true
wait_exit 15
expect_status 255
# Windows writes the line with a carriage return before its newline.
line=$(tr -d '\r' <"$SCRATCH/stderr" | grep '^rivalsnake:') || fail "no message from the game on stderr"
folder=$(windows_path "$GAME_FOLDER")
[ "$line" = "rivalsnake: asset \"val.ttf\" is missing in $folder" ] ||
  fail "unexpected message: $line (expected the file and $folder)"
note "PASS"

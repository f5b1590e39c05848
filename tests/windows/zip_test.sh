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
sleep 1.5
expect_running "on the title"
shot "$SCRATCH/title.png"
expect_title "$SCRATCH/title.png"
expect_same_picture "$SCRATCH/title.png" "$SCRATCH/native-title.png" "the title under Wine"
key Return
sleep 1.5
expect_running "after ENTER"
shot "$SCRATCH/play.png"
expect_board "$SCRATCH/play.png"
key Escape
wait_exit 15
expect_status 0

# The last asset loaded, so everything before it has been made and must be
# released on the way out.
rm "$GAME_FOLDER/val.ttf"
start_wine_game "$SCRATCH" "$GAME_FOLDER/rivalsnake.exe"
box=""
for _ in $(seq 1 200); do
  box=$(xdotool search --onlyvisible --name '^Rival Snake$' 2>/dev/null | grep -v -x -F "$(game_windows)" |
    head -n 1) || true
  [ -z "$box" ] || break
  game_running || break
  sleep 0.1
done
[ -n "$box" ] || fail "no message box within 20 s"
note "message box $box after $(elapsed) s"
expect_running "while the message box is open"
sleep 0.5
import -window root "$SCRATCH/box.png"
[ -z "$(game_windows)" ] || fail "the game's window is still open beside the message box"
WIN=$box
key Return
wait_exit 15
expect_status 255
# Windows writes the line with a carriage return before its newline.
line=$(tr -d '\r' <"$SCRATCH/stderr" | grep '^rivalsnake:') || fail "no message from the game on stderr"
folder=$(windows_path "$GAME_FOLDER")
[ "$line" = "rivalsnake: asset \"val.ttf\" is missing in $folder" ] ||
  fail "unexpected message: $line (expected the file and $folder)"
note "PASS"

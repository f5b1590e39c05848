#!/usr/bin/env bash
# The installer under Wine: a silent install puts the game under Program
# Files with a Start-menu shortcut and an entry in the list of installed
# programs, with its publisher and size; the game started from the shortcut
# shows its title and quits on ESC with status 0; the uninstaller takes all
# of it away again.
source "$(dirname "$0")/lib.sh"
windows_setup "$@"

folder="$WINEPREFIX/drive_c/Program Files/Rival Snake"
shortcut_dos='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Rival Snake.lnk'
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Rival Snake.lnk"
key_name='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\RivalSnake'
[ ! -e "$folder" ] || fail "$folder exists before the install"

gone() { [ ! -e "$1" ]; }

# reg_value NAME: a value of the uninstall entry, or nothing.
reg_value() {
  wine reg query "$key_name" /v "$1" 2>/dev/null | tr -d '\r' |
    awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^  /, ""); print }'
}

timeout 120 wine "$SETUP" /S || fail "the silent install failed"
# The installed files are the zip's, byte for byte.
(cd "$GAME_FOLDER" && find . -type f | sort) >"$SCRATCH/zip-files"
while read -r f; do
  cmp -s "$GAME_FOLDER/$f" "$folder/$f" || fail "$f differs from the zip's or is missing"
done <"$SCRATCH/zip-files"
[ -f "$folder/uninstall.exe" ] || fail "no uninstaller"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
[ "$(reg_value DisplayName)" = "Rival Snake" ] || fail "no entry in the installed programs"
[ "$(reg_value UninstallString)" = "\"C:\\Program Files\\Rival Snake\\uninstall.exe\"" ] ||
  fail "the entry's uninstaller is $(reg_value UninstallString)"
[ "$(reg_value Publisher)" = "Rival Snake developers" ] ||
  fail "the entry names the publisher as \"$(reg_value Publisher)\""
# Installed apps shows the size from EstimatedSize, in KiB: within a few
# per cent of what the installed files hold.
estimated=$(($(reg_value EstimatedSize)))
installed=$(($(du -sb --apparent-size "$folder" | cut -f1) / 1024))
if [ "$estimated" -lt $((installed * 95 / 100)) ] || [ "$estimated" -gt $((installed * 105 / 100)) ]; then
  fail "the entry's estimated size is $estimated KiB, the installed files hold $installed KiB"
fi
note "installed $(wc -l <"$SCRATCH/zip-files") files, the shortcut and the entry ($estimated KiB)"

# Started as the Start menu starts it: the shell opens the shortcut, and
# `start` returns at once, so the game is followed by its window's process.
start_wine_game "$WINEPREFIX/drive_c/windows" start "$shortcut_dos"
wait_exit 30
expect_status 0
GAME_PID=""
wait_for 20 "no game window within 20 s of opening the shortcut" game_window_shown
GAME_PID=$(xdotool getwindowpid "$WIN") || fail "the game's window tells no process"
command=$(tr '\0' ' ' <"/proc/$GAME_PID/cmdline")
case "$command" in
*'C:\Program Files\Rival Snake\rivalsnake.exe'*) ;;
*) fail "the shortcut started $command" ;;
esac
wait_picture "$SCRATCH/title.png" 20 expect_title
key Escape
wait_for 15 "the game still runs 15 s after ESC" game_ended
GAME_PID=""

timeout 120 wine "C:\\Program Files\\Rival Snake\\uninstall.exe" /S ||
  fail "the silent uninstall failed"
# The uninstaller runs a copy of itself from the temporary folder, so the
# first process returns at once.
wait_for 30 "" gone "$folder" || fail "the game's folder is still there: $(ls "$folder")"
[ ! -e "$shortcut" ] || fail "the shortcut is still there"
[ -z "$(reg_value DisplayName)" ] || fail "the entry in the installed programs is still there"
note "PASS"

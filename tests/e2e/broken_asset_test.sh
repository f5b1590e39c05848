#!/usr/bin/env bash
# A missing asset, or one that cannot be decoded, stops the game at start-up
# with status 255 and one line on stderr naming the file and the folder.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display
folder="$SCRATCH/assets"
pristine="$SCRATCH/pristine"
cp -R "$folder" "$pristine"

# expect_refusal FILE WORDS: the run just made failed for FILE.
expect_refusal() {
  local file=$1 words=$2 msg
  wait_exit 30
  expect_status 255
  msg="$(cat "$SCRATCH/stderr")"
  # Sound libraries may complain about a missing sound card on their own
  # lines; the game's message is its own single line.
  [ "$(grep -c '^rivalsnake:' "$SCRATCH/stderr")" -eq 1 ] ||
    fail "$file: expected one line from the game on stderr, got: $msg"
  if grep -v -e '^rivalsnake:' -e '^ALSA lib ' -e '^AL lib: ' "$SCRATCH/stderr" | grep -q .; then
    fail "$file: unexpected output on stderr: $msg"
  fi
  msg="$(grep '^rivalsnake:' "$SCRATCH/stderr")"
  case "$msg" in *"$file"*) ;; *) fail "$file: the message does not name the file: $msg" ;; esac
  case "$msg" in *"$folder"*) ;; *) fail "$file: the message does not name the folder: $msg" ;; esac
  case "$msg" in *"$words"*) ;; *) fail "$file: the message does not say \"$words\": $msg" ;; esac
  ! xdotool search --onlyvisible --name '^rivalsnake$' >/dev/null 2>&1 ||
    fail "$file: a game window is still open"
  note "$file: $msg"
}

restore() {
  rm -rf "$folder"
  cp -R "$pristine" "$folder"
}

for file in intro.jpg themeOgg.ogg faultOgg.ogg 5cent.ttf val.ttf; do
  rm "$folder/$file"
  start_game
  expect_refusal "$file" "missing"
  restore
done

for file in intro.jpg rattleOgg.ogg font.ttf; do
  echo "this is not a picture, a sound or a font" >"$folder/$file"
  start_game
  expect_refusal "$file" "cannot be read or decoded"
  restore
done
note "PASS"

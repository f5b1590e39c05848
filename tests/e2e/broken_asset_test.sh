#!/usr/bin/env bash
# A missing asset, or one that cannot be decoded (empty, cut off, another
# kind of file, text), stops the game at start-up with status 255 and one line
# on stderr naming the file and the folder; never a crash or a hang. Every
# file the game loads, every kind of damage.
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
  ! xdotool search --onlyvisible --class "^$WINDOW_CLASS\$" >/dev/null 2>&1 ||
    fail "$file: a game window is still open"
  note "$file: $msg"
}

restore() {
  rm -rf "$folder"
  cp -R "$pristine" "$folder"
}

read -r -a assets <<<"$GAME_ASSETS"
# The first of the game's files of each kind, to put under another kind's name.
first_of_kind() {
  local f
  for f in "${assets[@]}"; do
    case "$f" in *"$1") echo "$f" && return ;; esac
  done
  fail "no asset ends in $1"
}
first_jpg="$(first_of_kind .jpg)"
first_ogg="$(first_of_kind .ogg)"
first_ttf="$(first_of_kind .ttf)"

# damage FILE HOW: spoils one asset in the scratch folder.
damage() {
  local file=$1 how=$2 path="$folder/$1" size
  case "$how" in
  missing) rm "$path" ;;
  empty) : >"$path" ;;
  truncated)
    size=$(stat -c %s "$path")
    truncate -s $((size / 2)) "$path"
    ;;
  other-kind)
    # Another of the game's own files, of another kind, under this name.
    case "$file" in
    *.jpg) cp "$pristine/$first_ogg" "$path" ;;
    *.ogg) cp "$pristine/$first_ttf" "$path" ;;
    *.ttf) cp "$pristine/$first_jpg" "$path" ;;
    esac
    ;;
  text) echo "this is not a picture, a sound or a font" >"$path" ;;
  esac
}

for how in missing empty truncated other-kind text; do
  for file in "${assets[@]}"; do
    damage "$file" "$how"
    start_game
    if [ "$how" = missing ]; then
      expect_refusal "$file" "missing"
    else
      expect_refusal "$file" "cannot be read or decoded"
    fi
    restore
  done
done
note "PASS"

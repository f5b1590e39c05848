#!/usr/bin/env bash
# A missing asset, or one that cannot be decoded (empty, cut off, another
# kind of file, text, a bit flipped in its data), stops the game at start-up
# with status 255 and one line on stderr naming the file and the folder,
# before any window opens; never a crash or a hang. Every file the game loads,
# every kind of damage. A player's own files, whole but made by other tools,
# play; a lives font without a v does not. A folder's odd name stays on the
# one line, escaped.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display
folder="$SCRATCH/assets"
pristine="$SCRATCH/pristine"
cp -R "$folder" "$pristine"
watch_windows

# expect_refusal FILE WORDS [late]: the run just made failed for FILE; before
# any window opened, unless the file was found bad only once the title showed.
expect_refusal() {
  local file=$1 words=$2 msg
  wait_exit 30
  if [ "${3:-}" != late ] && [ "$(windows_mapped)" -ne 0 ]; then
    fail "$file: a window opened before the message"
  fi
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

# spoil_marks FILE WAY: one bit flipped, where the file's own marks show it:
# in the middle of a sound (inside a page, against its CRC), of a font's
# glyph outlines (against the table's checksum), or in a picture's data (a
# marker made where none may be) or its frame (fewer lines than its data
# holds). With the way "setup", a sound's codebooks are broken and its page's
# CRC made right again: whole by its marks, it fails only in the decoder.
spoil_marks() {
  /usr/bin/python3 - "$folder/$1" "$2" <<'EOF'
import struct, sys
path, way = sys.argv[1], sys.argv[2]
b = bytearray(open(path, "rb").read())

def segments(jpeg):
    at = 2
    while at + 4 < len(jpeg):
        size = 2 + struct.unpack(">H", jpeg[at + 2:at + 4])[0]
        yield at, jpeg[at + 1], size
        at += size

def ogg_crc(page):
    crc = 0
    for byte in page:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7 if crc & 0x80000000 else crc << 1) & 0xFFFFFFFF
    return crc

if way == "flip" and path.endswith(".ogg"):
    b[len(b) // 2] ^= 0x08
elif way == "flip" and path.endswith(".ttf"):
    for t in range(struct.unpack(">H", b[4:6])[0]):
        tag, _, offset, length = struct.unpack(">4sIII", b[12 + 16 * t:28 + 16 * t])
        if tag == b"glyf":
            b[offset + length // 2] ^= 0x08
elif way == "height":
    frame = next(at for at, kind, _ in segments(b) if kind == 0xC0)
    b[frame + 6] ^= 0x10
elif way == "flip":
    start = next(at + size for at, kind, size in segments(b) if kind == 0xDA)
    at = next(k for k in range(start, len(b) - 2)
              if bin(b[k]).count("1") == 7 and b[k + 1] != 0 and b[k - 1] != 0xFF)
    b[at] = 0xFF
elif way == "setup":
    at = b.index(b"\x05vorbis") + 8  # the first codebook's sync pattern
    b[at] ^= 0x01
    page = b.rindex(b"OggS", 0, at)
    body = page + 27 + b[page + 26]
    length = body - page + sum(b[page + 27:body])
    b[page + 22:page + 26] = b"\0\0\0\0"
    b[page + 22:page + 26] = struct.pack("<I", ogg_crc(b[page:page + length]))
open(path, "wb").write(b)
EOF
}

for how in missing empty truncated other-kind text flipped; do
  for file in "${assets[@]}"; do
    if [ "$how" = flipped ]; then
      spoil_marks "$file" flip
    else
      damage "$file" "$how"
    fi
    start_game
    if [ "$how" = missing ]; then
      expect_refusal "$file" "missing"
    else
      expect_refusal "$file" "cannot be read or decoded"
    fi
    restore
  done
done

# The picture's frame says fewer lines than its data holds.
spoil_marks "$first_jpg" height
start_game
expect_refusal "$first_jpg" "cannot be read or decoded"
restore

# A sound whole by its marks that the decoder refuses is found only once the
# title shows, where the rest loads: still the one line, naming it, and no
# word of playing silently before it.
spoil_marks gunshotOgg.ogg setup
start_game
expect_refusal gunshotOgg.ogg "cannot be read or decoded" late
restore

# The lives are the letter v of val.ttf: a whole font without one is refused.
own="$SCRATCH/own"
bash "$(dirname "$0")/../support/make_own_assets.sh" "$pristine" "$own" >/dev/null 2>&1 ||
  fail "cannot make the player's own assets"
cp "$own/no-v.ttf" "$folder/val.ttf"
start_game
expect_refusal val.ttf 'has no glyph for "v"'
restore

# A player's own files, every one at once, made by other tools: they play.
cp "$own/progressive.jpg" "$folder/intro.jpg"
for file in "${assets[@]}"; do
  case "$file" in
  *.ogg) cp "$own/reencoded.ogg" "$folder/$file" ;;
  *.ttf) cp "$own/dejavu.ttf" "$folder/$file" ;;
  esac
done
start_game
title_then_board_then_quit
restore
note "a player's own picture, sounds and fonts play"

# A folder whose name holds a newline and an escape sequence: the message is
# still one line, the name shown escaped, and no escape reaches the terminal.
odd=$'odd\nfolder\e[31m'
mv "$folder" "$SCRATCH/$odd"
ln -s "$odd" "$folder"
rm "$SCRATCH/$odd/val.ttf"
start_game
wait_exit 30
expect_status 255
[ "$(wc -l <"$SCRATCH/stderr")" -eq 1 ] || fail "odd folder: not one line: $(cat -A "$SCRATCH/stderr")"
if grep -q $'\e' "$SCRATCH/stderr"; then
  fail "odd folder: an escape character reached the terminal: $(cat -A "$SCRATCH/stderr")"
fi
grep -qF 'odd\nfolder\x1b[31m' "$SCRATCH/stderr" ||
  fail "odd folder: the name is not shown escaped: $(cat -A "$SCRATCH/stderr")"
note "odd folder: $(cat "$SCRATCH/stderr")"
rm "$folder"
mv "$SCRATCH/$odd" "$folder"
note "PASS"


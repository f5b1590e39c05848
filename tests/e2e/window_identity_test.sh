#!/usr/bin/env bash
# The window as the desktop sees it: named "Rival Snake", of the class the
# menu entry's StartupWMClass names, and carrying the game's own icon at every
# size, pixel for pixel the desktop icon files.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display
need_tools xprop python3
icons="$(dirname "$GAME")/icons"
desktop="$(dirname "$0")/../../packaging/org.rivalsnake.RivalSnake.desktop"
[ -f "$icons/rivalsnake-16.png" ] || fail "no desktop icons in $icons"

start_game
wait_window

name="$(xprop -id "$WIN" WM_NAME)"
[ "$name" = 'WM_NAME(UTF8_STRING) = "Rival Snake"' ] || fail "the window's name: $name"
net_name="$(xprop -id "$WIN" _NET_WM_NAME)"
[ "$net_name" = '_NET_WM_NAME(UTF8_STRING) = "Rival Snake"' ] || fail "the window's name: $net_name"

class="$(xprop -id "$WIN" WM_CLASS)"
[ "$class" = 'WM_CLASS(STRING) = "rivalsnake", "rivalsnake"' ] || fail "the window's class: $class"
wm_class="$(sed -n 's/^StartupWMClass=//p' "$desktop")"
[ "$wm_class" = rivalsnake ] || fail "the desktop entry's StartupWMClass is \"$wm_class\""
note "$name; $class; StartupWMClass=$wm_class"

# The icons are set once the title is on the screen, a moment after the
# window shows, and one size after another: the property is read until it
# is as long as all six (whether they are the right ones is checked below).
words=0
for size in 16 32 48 64 128 256; do
  words=$((words + 2 + size * size))
  "$CONVERT" "$icons/rivalsnake-$size.png" -depth 8 "RGBA:$SCRATCH/icon-$size.rgba"
done
all_icons_set() {
  xprop -id "$WIN" -len 1000000 -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON \
    >"$SCRATCH/icon.txt"
  grep -q '^_NET_WM_ICON=' "$SCRATCH/icon.txt" &&
    [ "$(awk -F, '{ n += NF } END { print n }' "$SCRATCH/icon.txt")" -ge "$words" ]
}
wait_for 10 "" all_icons_set || note "the window's icons are not all set 10 s after it showed"
grep -q '^_NET_WM_ICON=' "$SCRATCH/icon.txt" ||
  fail "the window has no icon 10 s after it showed: $(cat "$SCRATCH/icon.txt")"
# _NET_WM_ICON is a run of pictures, each its width, its height and then
# one 0xAARRGGBB word per pixel, row by row.
python3 - "$SCRATCH" <<'PY' || fail "the window's icons are not the game's"
import sys
scratch = sys.argv[1]
words = [int(w) for w in open(scratch + "/icon.txt").read().split("=", 1)[1].split(",")]
pictures = {}
i = 0
while i + 2 <= len(words):
    w, h = words[i], words[i + 1]
    pictures[(w, h)] = words[i + 2:i + 2 + w * h]
    i += 2 + w * h
print("icon sizes:", " ".join("%dx%d" % k for k in sorted(pictures)))
bad = False
for size in (16, 32, 48, 64, 128, 256):
    if (size, size) not in pictures:
        print("no %dx%d icon" % (size, size))
        bad = True
        continue
    rgba = open("%s/icon-%d.rgba" % (scratch, size), "rb").read()
    want = [(rgba[k + 3] << 24) | (rgba[k] << 16) | (rgba[k + 1] << 8) | rgba[k + 2]
            for k in range(0, len(rgba), 4)]
    got = pictures[(size, size)]
    differ = sum(1 for a, b in zip(got, want) if a != b)
    if len(got) != len(want) or differ:
        print("%dx%d: %d of %d pixels differ from rivalsnake-%d.png" % (size, size, differ, len(want), size))
        bad = True
sys.exit(1 if bad else 0)
PY

key Escape
wait_exit 10
expect_status 0
note "PASS"

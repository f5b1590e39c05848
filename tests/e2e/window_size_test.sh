#!/usr/bin/env bash
# On a large screen with a window manager, the window can be maximised and
# made full-screen: the picture then fills it at the largest whole-number
# scale, centred between black bars, every pixel a crisp block; made smaller
# than the picture, it shows the whole picture shrunk; back at 700 x 530 it is
# the picture it was. Runs on its own 3840 x 2160 X server
# with openbox.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_tools xwininfo "$COMPARE"
start_x -screen 0 3840x2160x24
start_openbox

# geometry: the game's window on the screen, as X Y W H (xwininfo's absolute
# place: under a window manager's frame xdotool's is off by the frame).
geometry() {
  xwininfo -id "$WIN" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }'
}

# window_shot FILE: the game's window at whatever size; sets W and H.
window_shot() {
  local x y
  read -r x y W H < <(geometry)
  import -window root "$SCRATCH/root.png"
  "$CONVERT" "$SCRATCH/root.png" -crop "${W}x$H+$x+$y" +repage "$1"
}

# small_shot FILE: the window at 700 x 530.
small_shot() {
  window_shot "$1"
  if [ "$W" != 700 ] || [ "$H" != 530 ]; then fail "the window is ${W}x$H, expected 700x530"; fi
}

# wait_size W H: waits for the window to take a size other than 700 x 530
# (W H "any") or exactly W x H.
wait_size() {
  wait_for 5 "" has_size "$@" || fail "the window stayed $(geometry | awk '{ print $3 "x" $4 }')"
}
has_size() {
  local x y width height
  read -r x y width height < <(geometry)
  if [ "$1" = any ]; then
    [ "$width" != 700 ] || [ "$height" != 530 ]
  else
    [ "$width" = "$1" ] && [ "$height" = "$2" ]
  fi
}

# fitted WHAT: whether a screenshot of the window is the 1x title at the
# largest whole-number scale that fits, centred; sets k, ox, oy, d and total.
fitted() {
  window_shot "$SCRATCH/big.png"
  k=$(echo "$W $H" | awk '{ a = int($1 / 700); b = int($2 / 530); print (a < b ? a : b) }')
  [ "$k" -ge 2 ] || fail "$1: a ${W}x$H window fits no 2x picture"
  ox=$(((W - 700 * k) / 2))
  oy=$(((H - 530 * k) / 2))
  "$CONVERT" "$SCRATCH/big.png" -crop "$((700 * k))x$((530 * k))+$ox+$oy" +repage \
    "$SCRATCH/picture.png"
  # Crisp blocks: every pixel of the 1x picture, k times wider and higher.
  "$CONVERT" "$SCRATCH/one.png" -scale "$((100 * k))%" "$SCRATCH/blocks.png"
  d=$(differing "$SCRATCH/picture.png" "$SCRATCH/blocks.png")
  total=$((700 * k * 530 * k))
  # A few per thousand may differ where the renderer rounds an edge.
  [ "$d" -le $((total / 200)) ]
}

# expect_fitted WHAT: the window's picture is the 1x title at the largest
# whole-number scale that fits, centred, with black bars. The picture is shown
# again at the next pass after the resize: it is looked for for up to 10 s.
expect_fitted() {
  local what=$1 k ox oy d total
  wait_for 10 "" fitted "$what" ||
    fail "$what: $d of $total pixels differ from the 1x picture in ${k}x blocks"
  note "$what: window ${W}x$H, picture at ${k}x from ($ox,$oy)"
  note "$what: $d of $total pixels differ from the 1x picture in ${k}x blocks"
  # The bars are black.
  if [ "$ox" -gt 0 ]; then
    expect_colour "$SCRATCH/big.png" $((ox / 2)) $((H / 2)) 0 0 0 0 "$what: left bar"
    expect_colour "$SCRATCH/big.png" $((W - 1 - ox / 2)) $((H / 2)) 0 0 0 0 "$what: right bar"
  fi
  if [ "$oy" -gt 0 ]; then
    expect_colour "$SCRATCH/big.png" $((W / 2)) $((oy / 2)) 0 0 0 0 "$what: top bar"
    expect_colour "$SCRATCH/big.png" $((W / 2)) $((H - 1 - oy / 2)) 0 0 0 0 "$what: bottom bar"
  fi
}

# same_as_one FILE: the picture is the first 700 x 530 title, pixel for pixel.
same_as_one() {
  local d
  d=$(differing "$SCRATCH/one.png" "$1")
  [ "$d" -eq 0 ] || fail "$d pixels differ from the picture before"
}

# play_at_4x FILE: the full-screen window's 4x picture, sampled back to 1x.
play_at_4x() {
  window_shot "$SCRATCH/play-big.png"
  "$CONVERT" "$SCRATCH/play-big.png" -crop "2800x2120+520+20" +repage -sample 25% "$1"
}

start_game
wait_window
PICTURE_SHOT=small_shot wait_picture "$SCRATCH/one.png" 10 expect_title

wmctrl -i -r "$WIN" -b add,maximized_vert,maximized_horz
wait_size any
expect_fitted maximised

wmctrl -i -r "$WIN" -b remove,maximized_vert,maximized_horz
wait_size 700 530
note "back at 700x530"
PICTURE_SHOT=small_shot wait_picture "$SCRATCH/again.png" 10 same_as_one

# Dragged smaller than the picture: shrunk smoothly, the whole picture shown.
xdotool windowsize "$WIN" 350 265
wait_size 350 265
"$CONVERT" "$SCRATCH/one.png" -resize 50% "$SCRATCH/one-half.png"
# halved: whether the window shows the 1x picture halved; sets rmse.
halved() {
  window_shot "$SCRATCH/half.png"
  rmse=$({ "$COMPARE" -metric RMSE "$SCRATCH/half.png" "$SCRATCH/one-half.png" null: 2>&1 || true; } |
    sed 's/.*(\(.*\)).*/\1/')
  echo "$rmse" | awk '{ exit !($1 < 0.05) }'
}
wait_for 10 "" halved || fail "the shrunk picture is not the picture halved (RMSE $rmse)"
note "shrunk to 350x265: RMSE $rmse against the 1x picture halved"
xdotool windowsize "$WIN" 700 530
wait_size 700 530
note "back from 350x265"
PICTURE_SHOT=small_shot wait_picture "$SCRATCH/again.png" 10 same_as_one

wmctrl -i -r "$WIN" -b add,fullscreen
wait_size 3840 2160
expect_fitted full-screen

# Play goes on at that size: the board at 4x, once the title has faded out.
key Return
PICTURE_SHOT=play_at_4x wait_picture "$SCRATCH/play.png" 10 expect_play

wmctrl -i -r "$WIN" -b remove,fullscreen
wait_size 700 530
PICTURE_SHOT=small_shot wait_picture "$SCRATCH/play-small.png" 10 expect_board

key Escape
wait_exit 10
expect_status 0
note "PASS"

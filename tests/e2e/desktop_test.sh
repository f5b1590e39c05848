#!/usr/bin/env bash
# What a real desktop does to a running game, one row of the table at a time,
# each on a private X server of its own:
# - the keyboard focus moves to another window while an arrow is held and the
#   arrow is let go there: back in the game, the next single arrow turns;
# - the connection to the display is lost (the window killed as xkill does,
#   the X server stopped), on the title and in play, several times, with the
#   music playing: one line on stderr and status 255 within 2 s, no process
#   left behind;
# - an asset that is a named pipe or a symbolic-link loop: a message saying
#   so and status 255, never a hang;
# - started with the standard streams closed and an asset missing: status
#   255 within 5 s, never a hang;
# - an X server without GLX, or with 8-bit colour: a message saying that the
#   display offers no usable OpenGL visual, not that there is no display.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_tools xlogo xprop

# A second window that can take the focus from the game, and a window manager
# to move the focus. The window is there first, for the window manager to
# take over as it starts; it ends with the X server.
start_desktop() {
  xlogo >/dev/null 2>&1 &
  OTHER_WIN="$(timeout 10 xdotool search --sync --onlyvisible --name '^xlogo$' | head -n 1)" ||
    true
  [ -n "$OTHER_WIN" ] || fail "no xlogo window"
  start_openbox
  wait_for 5 "the window manager did not take over the xlogo window" managed "$OTHER_WIN"
}
managed() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state'; }

# expect_gone_cleanly SECONDS: the game ends within SECONDS with status 255
# and nothing it started outlives it for long.
expect_gone_cleanly() {
  local group=$GAME_PID
  wait_exit "$1"
  expect_status 255
  # timeout(1) leads a process group of its own with the game in it. An
  # orphan that has ended may wait a while here to be reaped: it is gone.
  wait_for 1 "" group_gone "$group" || fail "processes left behind: $(live_in_group "$group")"
}

# live_in_group GROUP: the processes of a process group that still run.
live_in_group() {
  ps -e -o pgid=,stat=,pid=,args= | awk -v g="$1" '$1 == g && $2 !~ /^Z/'
}
group_gone() { [ -z "$(live_in_group "$1")" ]; }

# A sound device for the lost-display cases: a process of the game's own that
# must end with it, and then writes how many bytes it got.
sound_pipe "exec wc -c >$SCRATCH/sound.bytes"

# expect_message WORDS...: the game's one line on stderr says each of WORDS.
expect_message() {
  local msg words
  [ "$(grep -c '^rivalsnake:' "$SCRATCH/stderr")" -eq 1 ] ||
    fail "expected one line from the game on stderr, got: $(cat "$SCRATCH/stderr")"
  msg="$(grep '^rivalsnake:' "$SCRATCH/stderr")"
  for words in "$@"; do
    case "$msg" in *"$words"*) ;; *) fail "the message does not say \"$words\": $msg" ;; esac
  done
  note "message: $msg"
}

# shot FILE: the window's own contents, 700x530: under a window manager its
# frame would shift a crop of the whole screen.
shot() {
  import -window "$WIN" "$1"
  [ "$("$CONVERT" "$1" -format '%wx%h' info:)" = 700x530 ] ||
    fail "the window's picture is not 700x530"
}

# In play: the snake has left the title behind and runs.
enter_play() {
  key Return
  wait_picture "$SCRATCH/play.png" 10 expect_play
}

# The snake's cells in a screenshot of the window, as "col row" lines: the
# centre of every cell of the 30 x 20 field that is yellow (a part, or the
# food) or red (a head in a fatal position).
snake_cells() {
  "$CONVERT" "$1" -crop 600x400+50+80 +repage -sample 30x20 -depth 8 txt:- |
    awk -F'[,:() ]+' '/^[0-9]/ {
      r = $3; g = $4; b = $5
      yellow = r > 220 && g > 160 && g < 225 && b < 60
      red = r > 220 && g < 40 && b < 40
      if (yellow || red) print $1, $2
    }'
}

# The snake starts lying across the top row of the field (columns 0 to 2)
# and goes down column 2. Turned right: two parts side by side right of that
# column, below the top row (the food is one cell). Turned down again: three
# parts one above the other below row 3, right of the start column.
expect_turned_right() {
  snake_cells "$1" | awk '$1 > 2 && $2 > 0 { n[$2]++ } END { for (r in n) if (n[r] >= 2) ok = 1; exit !ok }' ||
    fail "the snake did not turn right: cells (col row) $(snake_cells "$1" | tr '\n' ' ')"
}
expect_turned_down() {
  snake_cells "$1" | awk '$1 > 2 && $2 > 3 { n[$1]++ } END { for (c in n) if (n[c] >= 3) ok = 1; exit !ok }' ||
    fail "the snake did not turn down after the focus came back: cells (col row) $(snake_cells "$1" | tr '\n' ' ')"
}

# Focus moved away with RIGHT held, RIGHT let go in the other window, focus
# back, DOWN pressed: the snake must turn down. Had the game missed the
# release, RIGHT and DOWN would both count as held and it would run on right.
# Each step waits for the picture it leads to, however fast the game steps.
case_focus_away() {
  start_x
  start_desktop
  start_game
  wait_title
  xdotool windowactivate --sync "$WIN"
  # Keys through the keyboard, as a player types: they go to the focus.
  xdotool key Return
  wait_picture "$SCRATCH/play.png" 10 expect_play
  xdotool keydown Right
  wait_picture "$SCRATCH/right.png" 5 expect_turned_right
  xdotool windowactivate --sync "$OTHER_WIN"
  xdotool keyup Right
  xdotool windowactivate --sync "$WIN"
  # Held long enough for a tick of the game's frame timer to see it.
  xdotool keydown Down
  sleep 0.25
  xdotool keyup Down
  wait_picture "$SCRATCH/focus.png" 5 expect_turned_down
  note "snake and food cells (col row): $(snake_cells "$SCRATCH/focus.png" | tr '\n' ' ')"
  key Escape
  wait_exit 10
  expect_status 0
  stop_x
}

# case_lost_display WHERE HOW: the connection lost on the title or in play,
# by the window being killed or by the X server ending with SIGTERM or SIGKILL.
case_lost_display() {
  local where=$1 how=$2
  start_x
  rm -f "$SCRATCH/sound.bytes"
  start_game "${SOUND_PIPE[@]}"
  wait_title
  [ "$where" = title ] || enter_play
  case "$how" in
  windowkill) xdotool windowkill "$WIN" ;;
  server-TERM) kill -TERM "$X_PID" ;;
  server-KILL) kill -KILL "$X_PID" ;;
  esac
  expect_gone_cleanly 2
  expect_message "lost the connection to the display"
  [ "$(cat "$SCRATCH/sound.bytes" 2>/dev/null || echo 0)" -gt 0 ] ||
    fail "no sound was playing when the display went"
  stop_x
}

# case_odd_asset FILE KIND WORDS: FILE made a named pipe or a link loop.
case_odd_asset() {
  local file=$1 kind=$2 words=$3
  start_x
  rm "$SCRATCH/assets/$file"
  case "$kind" in
  fifo) mkfifo "$SCRATCH/assets/$file" ;;
  loop)
    ln -s "$file.other" "$SCRATCH/assets/$file"
    ln -s "$file" "$SCRATCH/assets/$file.other"
    ;;
  esac
  start_game
  expect_gone_cleanly 10
  expect_message "asset \"$file\"" "$words"
  rm -f "$SCRATCH/assets/$file" "$SCRATCH/assets/$file.other"
  cp "$ASSETS/$file" "$SCRATCH/assets/$file"
  stop_x
}

# case_closed_streams REDIRECTIONS: started with those streams closed and an
# asset missing, the game still fails as it would with a terminal.
case_closed_streams() {
  start_x
  mv "$SCRATCH/assets/val.ttf" "$SCRATCH/val.ttf"
  # shellcheck disable=SC2016 # the game's path is the inner shell's $0
  start_program "$SCRATCH/assets" sh -c "exec \"\$0\" $1" "$GAME"
  expect_gone_cleanly 5
  mv "$SCRATCH/val.ttf" "$SCRATCH/assets/val.ttf"
  stop_x
}

# case_no_opengl XVFB_ARGUMENTS: a display the game reaches but cannot draw on.
case_no_opengl() {
  # shellcheck disable=SC2086 # the arguments split on purpose
  start_x $1
  start_game
  expect_gone_cleanly 20
  expect_message "cannot open a 700x530 window" "offers no usable OpenGL visual"
  stop_x
}

# What happens            | the case and its arguments                  | times
rows=(
  "focus moved away       | case_focus_away                             | 1"
  "window killed on title | case_lost_display title windowkill          | 3"
  "window killed in play  | case_lost_display play windowkill           | 3"
  "X server stopped       | case_lost_display title server-TERM         | 2"
  "X server stopped       | case_lost_display play server-TERM          | 2"
  "X server killed        | case_lost_display play server-KILL          | 2"
  "picture a named pipe   | case_odd_asset intro.jpg fifo 'is not a regular file' | 1"
  "sound a named pipe     | case_odd_asset themeOgg.ogg fifo 'is not a regular file' | 1"
  "font a link loop       | case_odd_asset 5cent.ttf loop 'Too many levels of symbolic links' | 1"
  "stderr closed          | case_closed_streams '2>&-'                  | 1"
  "all streams closed     | case_closed_streams '<&- >&- 2>&-'          | 1"
  "X server without GLX   | case_no_opengl '-extension GLX'             | 1"
  "8-bit colour display   | case_no_opengl '-screen 0 1024x768x8'       | 1"
)

for row in "${rows[@]}"; do
  IFS='|' read -r what run times <<<"$row"
  what="${what%"${what##*[! ]}"}"
  times="${times// /}"
  for n in $(seq 1 "$times"); do
    note "--- $what ($n of $times)"
    eval "$run"
  done
done
note "PASS"

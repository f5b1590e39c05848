#!/usr/bin/env bash
# The command line: --help and --version answer on stdout and exit 0, anything
# else is refused in one line on stderr with status 2; none of them opens a
# window or starts the sound (so they work without a display too). Without
# arguments the game plays as ever. The help has the keys, options and exit
# statuses of the manual page.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
need_display
version="${RIVALSNAKE_VERSION:-}"
[ -n "$version" ] || fail "RIVALSNAKE_VERSION is not set: run the test through ctest"
man_page="$(dirname "$0")/../../packaging/rivalsnake.6.in"

# run_args ENV -- ARGS...: the game run in the scratch folder with ARGS; sets
# STATUS, and OUT and ERR to the files of its output.
run_args() {
  local how=$1
  shift 2
  OUT="$SCRATCH/args.out"
  ERR="$SCRATCH/args.err"
  STATUS=0
  # shellcheck disable=SC2086 # the env arguments split on purpose
  (cd "$SCRATCH/assets" && exec env $how timeout -k 5 20 "$GAME" "$@") >"$OUT" 2>"$ERR" ||
    STATUS=$?
}

# arguments | status | what stdout (status 0) or the one line on stderr must match
cases=(
  "--help|0|^Usage: rivalsnake "
  "-h|0|^Usage: rivalsnake "
  "--version|0|^rivalsnake $version\$"
  "--help --frobnicate|0|^Usage: rivalsnake "
  "--version --help|0|^rivalsnake $version\$"
  "--frobnicate|2|^rivalsnake: unknown option '--frobnicate' \\(try 'rivalsnake --help'\\)\$"
  "-x|2|^rivalsnake: unknown option '-x' "
  "--help=yes|2|^rivalsnake: unknown option '--help=yes' "
  "level2|2|^rivalsnake: unexpected argument 'level2' "
  "--frobnicate --help|2|^rivalsnake: unknown option '--frobnicate' "
)
for how in "DISPLAY=$DISPLAY" "-u DISPLAY"; do
  for c in "${cases[@]}"; do
    IFS='|' read -r args want pattern <<<"$c"
    # shellcheck disable=SC2086 # the arguments split on purpose
    run_args "$how" -- $args
    what="rivalsnake $args (env $how)"
    [ "$STATUS" -eq "$want" ] || fail "$what: status $STATUS, expected $want; stderr: $(cat "$ERR")"
    if [ "$want" -eq 0 ]; then
      [ ! -s "$ERR" ] || fail "$what: wrote to stderr: $(cat "$ERR")"
      grep -Eq "$pattern" "$OUT" || fail "$what: stdout does not match $pattern: $(head -n 3 "$OUT")"
    else
      [ ! -s "$OUT" ] || fail "$what: wrote to stdout: $(cat "$OUT")"
      lines=$(wc -l <"$ERR")
      [ "$lines" -eq 1 ] || fail "$what: stderr has $lines lines, expected one: $(cat "$ERR")"
      grep -Eq "$pattern" "$ERR" || fail "$what: the message does not match $pattern: $(cat "$ERR")"
    fi
  done
  note "env $how: ${#cases[@]} command lines answered without a window"
done

# An empty argument is an argument too.
run_args "DISPLAY=$DISPLAY" -- ""
if [ "$STATUS" -ne 2 ] || ! grep -q "^rivalsnake: unexpected argument '' " "$ERR"; then
  fail "an empty argument: status $STATUS, stderr: $(cat "$ERR")"
fi

# The help tells what the manual page tells: every key, option and exit status.
run_args "DISPLAY=$DISPLAY" -- --help
help="$(cat "$OUT")"
section() { awk -v s="$1" '/^\.SH /{on = ($0 ~ s)} on && /^\.B /' "$man_page" | sed 's/^\.B //'; }
while IFS= read -r item; do
  grep -qF -- "$item" <<<"$help" || fail "the help does not mention $item, which the manual page lists"
done < <(section KEYS; section OPTIONS | sed 's/\\-/-/g')
while IFS= read -r status; do
  grep -Eq "^  $status +[a-z]" <<<"$help" || fail "the help does not explain exit status $status"
done < <(section '"EXIT STATUS"')
grep -qF -- "-h, --help" <<<"$help" || fail "the help does not list -h, --help"
for file in intro.jpg 5cent.ttf font.ttf val.ttf "*Ogg.ogg"; do
  grep -qF -- "$file" <<<"$help" || fail "the help does not name $file"
done
widest=$(awk '{ if (length($0) > w) w = length($0) } END { print w }' "$OUT")
[ "$widest" -le 80 ] || fail "the help has a line of $widest columns"

# Without arguments the game opens its window and quits with ESC, as ever.
start_game
wait_title
key Escape
wait_exit 10
expect_status 0
[ ! -s "$SCRATCH/stdout" ] || fail "the game wrote to stdout: $(cat "$SCRATCH/stdout")"
note "PASS"

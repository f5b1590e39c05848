# shellcheck shell=bash
# Sourced by scripts that need an X server of their own:
#   . scripts/private_xvfb.sh
#   trap stop_private_xvfb EXIT     # or a cleanup of the caller's that calls it
#   start_private_xvfb [more Xvfb arguments...]
# Xvfb picks a free display number itself (-displayfd), so servers started at
# the same time by other people or runs never collide. DISPLAY is exported.
# The caller stops the server (stop_private_xvfb), from its own EXIT trap:
# this file sets no trap, so it never replaces one of the caller's.

start_private_xvfb() {
  local numberfile
  numberfile="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp "$@" 3>"$numberfile" >/dev/null 2>&1 &
  private_xvfb_pid=$!
  # The number is written, with a newline, once the server accepts clients.
  local line=""
  for _ in $(seq 1 300); do
    if [ "$(wc -l <"$numberfile")" -ge 1 ]; then
      line="$(head -n 1 "$numberfile")"
      break
    fi
    kill -0 "$private_xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$numberfile"
  case "$line" in
  '' | *[!0-9]*)
    echo "Xvfb did not start" >&2
    return 1
    ;;
  esac
  export DISPLAY=":$line"
}

stop_private_xvfb() {
  if [ -n "${private_xvfb_pid:-}" ]; then
    kill "$private_xvfb_pid" 2>/dev/null || true
    wait "$private_xvfb_pid" 2>/dev/null || true
    private_xvfb_pid=""
  fi
}

# shellcheck shell=bash
# Sourced by scripts that need a sound server of their own, as players have
# one: a private PulseAudio with a null sink, in a runtime folder of its own.
#   . scripts/private_pulse.sh && start_private_pulse
# PULSE_SERVER is exported for the programs started afterwards;
# private_pulse_pid is the server's pid. remove_private_pulse stops it and
# removes its folder (the caller does so on exit: this file sets no trap).

start_private_pulse() {
  private_pulse_dir="$(mktemp -d "${TMPDIR:-/tmp}/rivalsnake-pulse.XXXXXX")"
  mkdir -p "$private_pulse_dir/runtime" "$private_pulse_dir/home"
  chmod 700 "$private_pulse_dir/runtime"
  restart_private_pulse
}

# Starts the server again on the same socket, after it was stopped or
# killed.
restart_private_pulse() {
  local socket="$private_pulse_dir/runtime/native"
  rm -f "$socket"
  # Its own home and runtime folder, so it neither reads nor writes the
  # user's; no idle exit; anonymous clients on its one socket.
  HOME="$private_pulse_dir/home" XDG_RUNTIME_DIR="$private_pulse_dir/runtime" \
    PULSE_RUNTIME_PATH="$private_pulse_dir/runtime" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --log-target=file:"$private_pulse_dir/server.log" \
    -L "module-null-sink sink_name=null" \
    -L "module-native-protocol-unix socket=$socket auth-anonymous=1" \
    >/dev/null 2>&1 &
  private_pulse_pid=$!
  local _
  for _ in $(seq 1 100); do
    [ -S "$socket" ] && break
    kill -0 "$private_pulse_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -S "$socket" ]; then
    echo "PulseAudio did not start (see $private_pulse_dir/server.log)" >&2
    return 1
  fi
  export PULSE_SERVER="unix:$socket"
}

# Stops the server, or with "kill" makes it vanish at once (SIGKILL), as a
# crash would. A paused server is stopped too.
stop_private_pulse() { _private_pulse_signal TERM; }
kill_private_pulse() { _private_pulse_signal KILL; }

_private_pulse_signal() {
  if [ -n "${private_pulse_pid:-}" ]; then
    kill "-$1" "$private_pulse_pid" 2>/dev/null || true
    kill -CONT "$private_pulse_pid" 2>/dev/null || true
    wait "$private_pulse_pid" 2>/dev/null || true
    private_pulse_pid=""
  fi
}

# Freezes the server (SIGSTOP), as a hung one: it keeps its socket and its
# clients' connections and answers nothing until resumed (SIGCONT).
pause_private_pulse() { kill -STOP "$private_pulse_pid"; }
resume_private_pulse() { kill -CONT "$private_pulse_pid"; }

# Stops the server and removes its folder.
remove_private_pulse() {
  stop_private_pulse
  if [ -n "${private_pulse_dir:-}" ]; then
    rm -rf "$private_pulse_dir"
    private_pulse_dir=""
  fi
}

# shellcheck shell=bash
# Build commands whose output goes to a log, shown only when they fail.
# Source this file from bash.
#
#   run_logged LOG COMMAND...          COMMAND's output appended to LOG; when
#                                      it fails, the end of LOG on stderr
#   cmake_logged LOG DIR JOBS CONFIGURE...
#                                      CONFIGURE (a cmake or emcmake command
#                                      configuring the build folder DIR), then
#                                      DIR built with JOBS jobs and installed

run_logged() {
  local log=$1 rc=0
  shift
  "$@" >>"$log" 2>&1 || rc=$?
  [ "$rc" -ne 0 ] || return 0
  printf '%s: building %s failed; the end of %s:\n' "$(basename "$0" .sh)" \
    "$(basename "$log" .log)" "$log" >&2
  tail -n 30 "$log" >&2
  return "$rc"
}

cmake_logged() {
  local log=$1 dir=$2 jobs=$3
  shift 3
  run_logged "$log" "$@" &&
    run_logged "$log" cmake --build "$dir" -j"$jobs" &&
    run_logged "$log" cmake --install "$dir"
}
